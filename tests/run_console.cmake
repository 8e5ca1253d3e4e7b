# The console shows what the person at it acts on (warnings, errors, the run's narrative); every
# line goes to hunt.log in the data dir, and to the console too with --verbose.
file(REMOVE_RECURSE ${DATA})
set(info "\\[engine\\] scene MainMenu loaded")
execute_process(COMMAND ${HUNT} run --scene MainMenu --frames 2 --data-dir ${DATA}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR "${out}${err}" MATCHES "${info}")
  message(FATAL_ERROR "without --verbose: exit ${rc}, and the info lines should stay off the console:\n${out}${err}")
endif()
file(READ ${DATA}/hunt.log log)
if(NOT log MATCHES "[0-9]+ [0-9.]+ info ${info}")
  message(FATAL_ERROR "hunt.log lacks the info line:\n${log}")
endif()
execute_process(COMMAND ${HUNT} run --scene MainMenu --frames 2 --verbose --data-dir ${DATA}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT "${out}${err}" MATCHES "${info}")
  message(FATAL_ERROR "with --verbose: exit ${rc}, and every line should be on the console:\n${out}${err}")
endif()
# A data dir that cannot be made: the log file and the store each warn on the console, before
# anything else the run prints.
file(WRITE ${DATA}-file "not a folder")
execute_process(COMMAND ${HUNT} run --scene MainMenu --frames 2 --data-dir ${DATA}-file/sub
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 2 OR NOT "${out}" MATCHES "^\\[engine\\] cannot write the log file[^\n]*\n\\[engine\\] settings store cannot create")
  message(FATAL_ERROR "memory-only store: exit ${rc}, output:\n${out}${err}")
endif()
file(REMOVE ${DATA}-file)
