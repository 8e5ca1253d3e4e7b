
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/src/ads/AdsManager.cpp" "CMakeFiles/hunt_game.dir/src/ads/AdsManager.cpp.o" "gcc" "CMakeFiles/hunt_game.dir/src/ads/AdsManager.cpp.o.d"
  "/work/main/src/ads/register.cpp" "CMakeFiles/hunt_game.dir/src/ads/register.cpp.o" "gcc" "CMakeFiles/hunt_game.dir/src/ads/register.cpp.o.d"
  "/work/main/src/core/StoreKeys.cpp" "CMakeFiles/hunt_game.dir/src/core/StoreKeys.cpp.o" "gcc" "CMakeFiles/hunt_game.dir/src/core/StoreKeys.cpp.o.d"
  "/work/main/src/core/currency.cpp" "CMakeFiles/hunt_game.dir/src/core/currency.cpp.o" "gcc" "CMakeFiles/hunt_game.dir/src/core/currency.cpp.o.d"
  "/work/main/src/core/game_types.cpp" "CMakeFiles/hunt_game.dir/src/core/game_types.cpp.o" "gcc" "CMakeFiles/hunt_game.dir/src/core/game_types.cpp.o.d"
  "/work/main/src/core/register.cpp" "CMakeFiles/hunt_game.dir/src/core/register.cpp.o" "gcc" "CMakeFiles/hunt_game.dir/src/core/register.cpp.o.d"
  "/work/main/src/levels/EnemyManager.cpp" "CMakeFiles/hunt_game.dir/src/levels/EnemyManager.cpp.o" "gcc" "CMakeFiles/hunt_game.dir/src/levels/EnemyManager.cpp.o.d"
  "/work/main/src/levels/GameMaster.cpp" "CMakeFiles/hunt_game.dir/src/levels/GameMaster.cpp.o" "gcc" "CMakeFiles/hunt_game.dir/src/levels/GameMaster.cpp.o.d"
  "/work/main/src/levels/register.cpp" "CMakeFiles/hunt_game.dir/src/levels/register.cpp.o" "gcc" "CMakeFiles/hunt_game.dir/src/levels/register.cpp.o.d"
  "/work/main/src/progression/LoadSplash.cpp" "CMakeFiles/hunt_game.dir/src/progression/LoadSplash.cpp.o" "gcc" "CMakeFiles/hunt_game.dir/src/progression/LoadSplash.cpp.o.d"
  "/work/main/src/progression/register.cpp" "CMakeFiles/hunt_game.dir/src/progression/register.cpp.o" "gcc" "CMakeFiles/hunt_game.dir/src/progression/register.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/main/build/CMakeFiles/hunt_platform.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
