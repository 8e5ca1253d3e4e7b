
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/src/platform/ads/ad_config.cpp" "CMakeFiles/hunt_platform.dir/src/platform/ads/ad_config.cpp.o" "gcc" "CMakeFiles/hunt_platform.dir/src/platform/ads/ad_config.cpp.o.d"
  "/work/main/src/platform/ads/network_ad_service.cpp" "CMakeFiles/hunt_platform.dir/src/platform/ads/network_ad_service.cpp.o" "gcc" "CMakeFiles/hunt_platform.dir/src/platform/ads/network_ad_service.cpp.o.d"
  "/work/main/src/platform/ads/video_ad_service.cpp" "CMakeFiles/hunt_platform.dir/src/platform/ads/video_ad_service.cpp.o" "gcc" "CMakeFiles/hunt_platform.dir/src/platform/ads/video_ad_service.cpp.o.d"
  "/work/main/src/platform/app/placeholder.cpp" "CMakeFiles/hunt_platform.dir/src/platform/app/placeholder.cpp.o" "gcc" "CMakeFiles/hunt_platform.dir/src/platform/app/placeholder.cpp.o.d"
  "/work/main/src/platform/audio/audio.cpp" "CMakeFiles/hunt_platform.dir/src/platform/audio/audio.cpp.o" "gcc" "CMakeFiles/hunt_platform.dir/src/platform/audio/audio.cpp.o.d"
  "/work/main/src/platform/input/input.cpp" "CMakeFiles/hunt_platform.dir/src/platform/input/input.cpp.o" "gcc" "CMakeFiles/hunt_platform.dir/src/platform/input/input.cpp.o.d"
  "/work/main/src/platform/math/format.cpp" "CMakeFiles/hunt_platform.dir/src/platform/math/format.cpp.o" "gcc" "CMakeFiles/hunt_platform.dir/src/platform/math/format.cpp.o.d"
  "/work/main/src/platform/math/math.cpp" "CMakeFiles/hunt_platform.dir/src/platform/math/math.cpp.o" "gcc" "CMakeFiles/hunt_platform.dir/src/platform/math/math.cpp.o.d"
  "/work/main/src/platform/math/random.cpp" "CMakeFiles/hunt_platform.dir/src/platform/math/random.cpp.o" "gcc" "CMakeFiles/hunt_platform.dir/src/platform/math/random.cpp.o.d"
  "/work/main/src/platform/object/component.cpp" "CMakeFiles/hunt_platform.dir/src/platform/object/component.cpp.o" "gcc" "CMakeFiles/hunt_platform.dir/src/platform/object/component.cpp.o.d"
  "/work/main/src/platform/object/game_object.cpp" "CMakeFiles/hunt_platform.dir/src/platform/object/game_object.cpp.o" "gcc" "CMakeFiles/hunt_platform.dir/src/platform/object/game_object.cpp.o.d"
  "/work/main/src/platform/object/object.cpp" "CMakeFiles/hunt_platform.dir/src/platform/object/object.cpp.o" "gcc" "CMakeFiles/hunt_platform.dir/src/platform/object/object.cpp.o.d"
  "/work/main/src/platform/object/reflect.cpp" "CMakeFiles/hunt_platform.dir/src/platform/object/reflect.cpp.o" "gcc" "CMakeFiles/hunt_platform.dir/src/platform/object/reflect.cpp.o.d"
  "/work/main/src/platform/object/transform.cpp" "CMakeFiles/hunt_platform.dir/src/platform/object/transform.cpp.o" "gcc" "CMakeFiles/hunt_platform.dir/src/platform/object/transform.cpp.o.d"
  "/work/main/src/platform/packages/fps/fps_player.cpp" "CMakeFiles/hunt_platform.dir/src/platform/packages/fps/fps_player.cpp.o" "gcc" "CMakeFiles/hunt_platform.dir/src/platform/packages/fps/fps_player.cpp.o.d"
  "/work/main/src/platform/packages/fps/player_weapons.cpp" "CMakeFiles/hunt_platform.dir/src/platform/packages/fps/player_weapons.cpp.o" "gcc" "CMakeFiles/hunt_platform.dir/src/platform/packages/fps/player_weapons.cpp.o.d"
  "/work/main/src/platform/render/render_types.cpp" "CMakeFiles/hunt_platform.dir/src/platform/render/render_types.cpp.o" "gcc" "CMakeFiles/hunt_platform.dir/src/platform/render/render_types.cpp.o.d"
  "/work/main/src/platform/runtime/config.cpp" "CMakeFiles/hunt_platform.dir/src/platform/runtime/config.cpp.o" "gcc" "CMakeFiles/hunt_platform.dir/src/platform/runtime/config.cpp.o.d"
  "/work/main/src/platform/runtime/content_loader.cpp" "CMakeFiles/hunt_platform.dir/src/platform/runtime/content_loader.cpp.o" "gcc" "CMakeFiles/hunt_platform.dir/src/platform/runtime/content_loader.cpp.o.d"
  "/work/main/src/platform/runtime/engine.cpp" "CMakeFiles/hunt_platform.dir/src/platform/runtime/engine.cpp.o" "gcc" "CMakeFiles/hunt_platform.dir/src/platform/runtime/engine.cpp.o.d"
  "/work/main/src/platform/runtime/engine_types.cpp" "CMakeFiles/hunt_platform.dir/src/platform/runtime/engine_types.cpp.o" "gcc" "CMakeFiles/hunt_platform.dir/src/platform/runtime/engine_types.cpp.o.d"
  "/work/main/src/platform/runtime/json_value.cpp" "CMakeFiles/hunt_platform.dir/src/platform/runtime/json_value.cpp.o" "gcc" "CMakeFiles/hunt_platform.dir/src/platform/runtime/json_value.cpp.o.d"
  "/work/main/src/platform/runtime/log.cpp" "CMakeFiles/hunt_platform.dir/src/platform/runtime/log.cpp.o" "gcc" "CMakeFiles/hunt_platform.dir/src/platform/runtime/log.cpp.o.d"
  "/work/main/src/platform/runtime/resources.cpp" "CMakeFiles/hunt_platform.dir/src/platform/runtime/resources.cpp.o" "gcc" "CMakeFiles/hunt_platform.dir/src/platform/runtime/resources.cpp.o.d"
  "/work/main/src/platform/runtime/scene_manager.cpp" "CMakeFiles/hunt_platform.dir/src/platform/runtime/scene_manager.cpp.o" "gcc" "CMakeFiles/hunt_platform.dir/src/platform/runtime/scene_manager.cpp.o.d"
  "/work/main/src/platform/runtime/scheduler.cpp" "CMakeFiles/hunt_platform.dir/src/platform/runtime/scheduler.cpp.o" "gcc" "CMakeFiles/hunt_platform.dir/src/platform/runtime/scheduler.cpp.o.d"
  "/work/main/src/platform/runtime/world.cpp" "CMakeFiles/hunt_platform.dir/src/platform/runtime/world.cpp.o" "gcc" "CMakeFiles/hunt_platform.dir/src/platform/runtime/world.cpp.o.d"
  "/work/main/src/platform/store/settings_store.cpp" "CMakeFiles/hunt_platform.dir/src/platform/store/settings_store.cpp.o" "gcc" "CMakeFiles/hunt_platform.dir/src/platform/store/settings_store.cpp.o.d"
  "/work/main/src/platform/ui/gui.cpp" "CMakeFiles/hunt_platform.dir/src/platform/ui/gui.cpp.o" "gcc" "CMakeFiles/hunt_platform.dir/src/platform/ui/gui.cpp.o.d"
  "/work/main/src/platform/ui/ui.cpp" "CMakeFiles/hunt_platform.dir/src/platform/ui/ui.cpp.o" "gcc" "CMakeFiles/hunt_platform.dir/src/platform/ui/ui.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
