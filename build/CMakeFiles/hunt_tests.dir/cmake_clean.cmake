file(REMOVE_RECURSE
  "CMakeFiles/hunt_tests.dir/tests/game/game_master_test.cpp.o"
  "CMakeFiles/hunt_tests.dir/tests/game/game_master_test.cpp.o.d"
  "CMakeFiles/hunt_tests.dir/tests/platform/ads/ad_services_test.cpp.o"
  "CMakeFiles/hunt_tests.dir/tests/platform/ads/ad_services_test.cpp.o.d"
  "CMakeFiles/hunt_tests.dir/tests/platform/math/format_test.cpp.o"
  "CMakeFiles/hunt_tests.dir/tests/platform/math/format_test.cpp.o.d"
  "CMakeFiles/hunt_tests.dir/tests/platform/math/math_test.cpp.o"
  "CMakeFiles/hunt_tests.dir/tests/platform/math/math_test.cpp.o.d"
  "CMakeFiles/hunt_tests.dir/tests/platform/math/random_test.cpp.o"
  "CMakeFiles/hunt_tests.dir/tests/platform/math/random_test.cpp.o.d"
  "CMakeFiles/hunt_tests.dir/tests/platform/store/settings_store_test.cpp.o"
  "CMakeFiles/hunt_tests.dir/tests/platform/store/settings_store_test.cpp.o.d"
  "hunt_tests"
  "hunt_tests.pdb"
  "hunt_tests[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/hunt_tests.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
