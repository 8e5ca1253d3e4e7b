file(REMOVE_RECURSE
  "CMakeFiles/hunt_game.dir/src/ads/AdsManager.cpp.o"
  "CMakeFiles/hunt_game.dir/src/ads/AdsManager.cpp.o.d"
  "CMakeFiles/hunt_game.dir/src/ads/register.cpp.o"
  "CMakeFiles/hunt_game.dir/src/ads/register.cpp.o.d"
  "CMakeFiles/hunt_game.dir/src/core/StoreKeys.cpp.o"
  "CMakeFiles/hunt_game.dir/src/core/StoreKeys.cpp.o.d"
  "CMakeFiles/hunt_game.dir/src/core/currency.cpp.o"
  "CMakeFiles/hunt_game.dir/src/core/currency.cpp.o.d"
  "CMakeFiles/hunt_game.dir/src/core/game_types.cpp.o"
  "CMakeFiles/hunt_game.dir/src/core/game_types.cpp.o.d"
  "CMakeFiles/hunt_game.dir/src/core/register.cpp.o"
  "CMakeFiles/hunt_game.dir/src/core/register.cpp.o.d"
  "CMakeFiles/hunt_game.dir/src/levels/EnemyManager.cpp.o"
  "CMakeFiles/hunt_game.dir/src/levels/EnemyManager.cpp.o.d"
  "CMakeFiles/hunt_game.dir/src/levels/GameMaster.cpp.o"
  "CMakeFiles/hunt_game.dir/src/levels/GameMaster.cpp.o.d"
  "CMakeFiles/hunt_game.dir/src/levels/register.cpp.o"
  "CMakeFiles/hunt_game.dir/src/levels/register.cpp.o.d"
  "CMakeFiles/hunt_game.dir/src/progression/LoadSplash.cpp.o"
  "CMakeFiles/hunt_game.dir/src/progression/LoadSplash.cpp.o.d"
  "CMakeFiles/hunt_game.dir/src/progression/register.cpp.o"
  "CMakeFiles/hunt_game.dir/src/progression/register.cpp.o.d"
  "libhunt_game.a"
  "libhunt_game.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/hunt_game.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
