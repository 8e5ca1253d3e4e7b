
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/src/app/main.cpp" "CMakeFiles/hunt.dir/src/app/main.cpp.o" "gcc" "CMakeFiles/hunt.dir/src/app/main.cpp.o.d"
  "/work/main/src/app/runner.cpp" "CMakeFiles/hunt.dir/src/app/runner.cpp.o" "gcc" "CMakeFiles/hunt.dir/src/app/runner.cpp.o.d"
  "/work/main/src/app/scenario.cpp" "CMakeFiles/hunt.dir/src/app/scenario.cpp.o" "gcc" "CMakeFiles/hunt.dir/src/app/scenario.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/main/build/CMakeFiles/hunt_game.dir/DependInfo.cmake"
  "/work/main/build/CMakeFiles/hunt_window.dir/DependInfo.cmake"
  "/work/main/build/CMakeFiles/hunt_platform.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
