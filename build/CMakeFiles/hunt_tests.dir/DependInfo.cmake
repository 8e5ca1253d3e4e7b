
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/tests/game/game_master_test.cpp" "CMakeFiles/hunt_tests.dir/tests/game/game_master_test.cpp.o" "gcc" "CMakeFiles/hunt_tests.dir/tests/game/game_master_test.cpp.o.d"
  "/work/main/tests/platform/ads/ad_services_test.cpp" "CMakeFiles/hunt_tests.dir/tests/platform/ads/ad_services_test.cpp.o" "gcc" "CMakeFiles/hunt_tests.dir/tests/platform/ads/ad_services_test.cpp.o.d"
  "/work/main/tests/platform/math/format_test.cpp" "CMakeFiles/hunt_tests.dir/tests/platform/math/format_test.cpp.o" "gcc" "CMakeFiles/hunt_tests.dir/tests/platform/math/format_test.cpp.o.d"
  "/work/main/tests/platform/math/math_test.cpp" "CMakeFiles/hunt_tests.dir/tests/platform/math/math_test.cpp.o" "gcc" "CMakeFiles/hunt_tests.dir/tests/platform/math/math_test.cpp.o.d"
  "/work/main/tests/platform/math/random_test.cpp" "CMakeFiles/hunt_tests.dir/tests/platform/math/random_test.cpp.o" "gcc" "CMakeFiles/hunt_tests.dir/tests/platform/math/random_test.cpp.o.d"
  "/work/main/tests/platform/store/settings_store_test.cpp" "CMakeFiles/hunt_tests.dir/tests/platform/store/settings_store_test.cpp.o" "gcc" "CMakeFiles/hunt_tests.dir/tests/platform/store/settings_store_test.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/main/build/CMakeFiles/hunt_game.dir/DependInfo.cmake"
  "/work/main/build/CMakeFiles/hunt_platform.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
