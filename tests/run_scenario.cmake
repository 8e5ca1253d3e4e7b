# Runs one scenario on a fresh data dir. A scenario NAME.json may have a sibling
# NAME.then.json: it runs afterwards in a new process on the same data dir, which
# is how a restart of the game is tested.
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})
set(scripts ${SCRIPT})
string(REGEX REPLACE "\\.json$" ".then.json" then_script ${SCRIPT})
if(EXISTS ${then_script})
  list(APPEND scripts ${then_script})
endif()
foreach(script ${scripts})
  execute_process(COMMAND ${HUNT} run --script ${script} --data-dir ${DATA} --seed 1 RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "scenario ${script} exited with ${rc}")
  endif()
endforeach()
