# Bad input gives exit code 2 and one message naming the file: a broken scenario
# (SCRIPT set) or an unreadable store (CORRUPT_STORE set), which is moved aside so
# that the next run starts fresh.
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})
if(CORRUPT_STORE)
  file(WRITE ${DATA}/settings.sqlite "this is not a database")
  execute_process(COMMAND ${HUNT} run --scene Desert --frames 2 --data-dir ${DATA}
                  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
  if(NOT rc EQUAL 2 OR NOT err MATCHES "settings.sqlite unreadable")
    message(FATAL_ERROR "unreadable store: exit ${rc}, message: ${err}")
  endif()
  execute_process(COMMAND ${HUNT} run --scene Desert --frames 2 --data-dir ${DATA} RESULT_VARIABLE rc OUTPUT_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the run after a moved-aside store exited ${rc}")
  endif()
else()
  execute_process(COMMAND ${HUNT} run --script ${SCRIPT} --data-dir ${DATA}
                  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
  get_filename_component(name ${SCRIPT} NAME)
  if(NOT rc EQUAL 2 OR NOT err MATCHES "${name}")
    message(FATAL_ERROR "${SCRIPT}: exit ${rc}, message: ${err}")
  endif()
endif()
