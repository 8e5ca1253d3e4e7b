# Checks the include lines of a source tree against the layering:
#  - engine-layer code (src/platform) includes no game header, and only the window includes window headers;
#  - a subsystem folder of src/platform does not include the engine's assembly (runtime/engine.h):
#    it reaches the engine through runtime/engine_core.h and registered services;
#  - game code (every folder of src/ but platform and app) includes no header of Bullet, Recast/Detour,
#    SQLite, SDL, GL or ImGui, and no window header: it reaches them only through the engine layer.
# System headers sit on every include path, so the compiler cannot tell; this reads the sources.
#
#   cmake -DROOT=<dir holding src/> [-DEXPECT_VIOLATIONS=N] -P check_layering.cmake
# Without EXPECT_VIOLATIONS it fails on any violation; with it, it passes only on exactly N (a fixture).
if(NOT ROOT)
  message(FATAL_ERROR "check_layering: pass -DROOT=<dir holding src/>")
endif()

get_filename_component(ROOT "${ROOT}" ABSOLUTE BASE_DIR "$ENV{PWD}")
file(GLOB top_folders LIST_DIRECTORIES true RELATIVE ${ROOT}/src ${ROOT}/src/*)
set(game_folders "")
foreach(f ${top_folders})
  if(IS_DIRECTORY ${ROOT}/src/${f} AND NOT f STREQUAL "platform" AND NOT f STREQUAL "app")
    list(APPEND game_folders ${f})
  endif()
endforeach()
list(JOIN game_folders "|" game_alt)

# Third-party headers game code must not name: Bullet, Recast/Detour, SQLite, SDL, GL, ImGui.
set(forbidden_third_party
  "^bt[A-Z][A-Za-z0-9_]*\\.h$" "^(Bullet[A-Za-z]*|LinearMath)/" "^bullet/"
  "^(Recast|Detour|DetourCrowd|DetourTileCache|DebugDraw|RecastDebugDraw|DetourDebugDraw)[A-Za-z]*\\.h$" "^recastnavigation/"
  "^sqlite3(ext)?\\.h$"
  "^SDL2?/" "^SDL[A-Za-z0-9_]*\\.h$"
  "^GL/" "^GLES[0-9]*/" "^epoxy/" "^EGL/" "^KHR/"
  "^imgui[A-Za-z0-9_]*\\.h$" "^backends/imgui" "^imgui/")

set(violations 0)
set(report "")
macro(violation file line what)
  math(EXPR violations "${violations} + 1")
  string(APPEND report "  ${file}: ${line}: ${what}\n")
endmacro()

file(GLOB_RECURSE sources RELATIVE ${ROOT} ${ROOT}/src/*.h ${ROOT}/src/*.hpp ${ROOT}/src/*.cpp)
list(SORT sources)
foreach(rel ${sources})
  string(REGEX MATCH "^src/([^/]+)/" _ ${rel})
  set(folder ${CMAKE_MATCH_1})
  set(sub "")
  if(folder STREQUAL "platform")
    string(REGEX MATCH "^src/platform/([^/]+)/" _ ${rel})
    set(sub ${CMAKE_MATCH_1})
  endif()
  file(STRINGS ${ROOT}/${rel} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line ${lines})
    string(REGEX MATCH "#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]" _ "${line}")
    set(kind ${CMAKE_MATCH_1})
    set(inc ${CMAKE_MATCH_2})
    if(folder STREQUAL "platform")
      if(inc MATCHES "(^|/)\\.\\./" OR (game_alt AND inc MATCHES "^(${game_alt})/"))
        violation(${rel} "${inc}" "engine-layer code includes a game header")
      elseif(NOT sub STREQUAL "window" AND inc MATCHES "^platform/window/")
        violation(${rel} "${inc}" "engine-layer code outside the window includes a window header")
      elseif(NOT sub STREQUAL "runtime" AND NOT sub STREQUAL "window" AND inc STREQUAL "platform/runtime/engine.h")
        violation(${rel} "${inc}" "a subsystem includes the engine's assembly; use platform/runtime/engine_core.h")
      endif()
    elseif(NOT folder STREQUAL "app" AND NOT folder STREQUAL "")
      if(inc MATCHES "^platform/window/")
        violation(${rel} "${inc}" "game code includes a window header")
      elseif(kind STREQUAL "<")
        foreach(pattern ${forbidden_third_party})
          if(inc MATCHES "${pattern}")
            violation(${rel} "${inc}" "game code includes a library the engine layer wraps")
            break()
          endif()
        endforeach()
      endif()
    endif()
  endforeach()
endforeach()

if(DEFINED EXPECT_VIOLATIONS)
  if(NOT violations EQUAL EXPECT_VIOLATIONS)
    message(FATAL_ERROR "layering: expected ${EXPECT_VIOLATIONS} violations, found ${violations}:\n${report}")
  endif()
  message(STATUS "layering: the ${violations} planted violations are all caught:\n${report}")
elseif(violations GREATER 0)
  message(FATAL_ERROR "layering: ${violations} include(s) break the layering:\n${report}")
else()
  list(LENGTH sources n)
  message(STATUS "layering: ${n} files checked, none breaks the layering")
endif()
