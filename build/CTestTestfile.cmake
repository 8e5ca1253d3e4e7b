# CMake generated Testfile for 
# Source directory: /work/main
# Build directory: /work/main/build
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
include("/work/main/build/hunt_tests[1]_include.cmake")
add_test([=[scenario.hunt_continue]=] "/usr/bin/cmake" "-DHUNT=/work/main/build/hunt" "-DSCRIPT=/work/main/tests/scenarios/hunt_continue.json" "-DDATA=/work/main/build/scenario-data/hunt_continue" "-P" "/work/main/tests/run_scenario.cmake")
set_tests_properties([=[scenario.hunt_continue]=] PROPERTIES  LABELS "scenario" _BACKTRACE_TRIPLES "/work/main/CMakeLists.txt;86;add_test;/work/main/CMakeLists.txt;0;")
add_test([=[scenario.hunt_game_over_countdown]=] "/usr/bin/cmake" "-DHUNT=/work/main/build/hunt" "-DSCRIPT=/work/main/tests/scenarios/hunt_game_over_countdown.json" "-DDATA=/work/main/build/scenario-data/hunt_game_over_countdown" "-P" "/work/main/tests/run_scenario.cmake")
set_tests_properties([=[scenario.hunt_game_over_countdown]=] PROPERTIES  LABELS "scenario" _BACKTRACE_TRIPLES "/work/main/CMakeLists.txt;86;add_test;/work/main/CMakeLists.txt;0;")
add_test([=[scenario.hunt_game_over_health]=] "/usr/bin/cmake" "-DHUNT=/work/main/build/hunt" "-DSCRIPT=/work/main/tests/scenarios/hunt_game_over_health.json" "-DDATA=/work/main/build/scenario-data/hunt_game_over_health" "-P" "/work/main/tests/run_scenario.cmake")
set_tests_properties([=[scenario.hunt_game_over_health]=] PROPERTIES  LABELS "scenario" _BACKTRACE_TRIPLES "/work/main/CMakeLists.txt;86;add_test;/work/main/CMakeLists.txt;0;")
add_test([=[scenario.hunt_level_complete]=] "/usr/bin/cmake" "-DHUNT=/work/main/build/hunt" "-DSCRIPT=/work/main/tests/scenarios/hunt_level_complete.json" "-DDATA=/work/main/build/scenario-data/hunt_level_complete" "-P" "/work/main/tests/run_scenario.cmake")
set_tests_properties([=[scenario.hunt_level_complete]=] PROPERTIES  LABELS "scenario" _BACKTRACE_TRIPLES "/work/main/CMakeLists.txt;86;add_test;/work/main/CMakeLists.txt;0;")
add_test([=[scenario.hunt_pause_resume]=] "/usr/bin/cmake" "-DHUNT=/work/main/build/hunt" "-DSCRIPT=/work/main/tests/scenarios/hunt_pause_resume.json" "-DDATA=/work/main/build/scenario-data/hunt_pause_resume" "-P" "/work/main/tests/run_scenario.cmake")
set_tests_properties([=[scenario.hunt_pause_resume]=] PROPERTIES  LABELS "scenario" _BACKTRACE_TRIPLES "/work/main/CMakeLists.txt;86;add_test;/work/main/CMakeLists.txt;0;")
add_test([=[scenario.rewarded_restart]=] "/usr/bin/cmake" "-DHUNT=/work/main/build/hunt" "-DSCRIPT=/work/main/tests/scenarios/rewarded_restart.json" "-DDATA=/work/main/build/scenario-data/rewarded_restart" "-P" "/work/main/tests/run_scenario.cmake")
set_tests_properties([=[scenario.rewarded_restart]=] PROPERTIES  LABELS "scenario" _BACKTRACE_TRIPLES "/work/main/CMakeLists.txt;86;add_test;/work/main/CMakeLists.txt;0;")
