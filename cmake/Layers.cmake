# The two layers, held apart by the build itself rather than by review.
#
# The engine (src/platform) sees only its own folder: its include path is a directory holding nothing but a
# link named `platform`, so an engine file that names a gameplay header ("game/...", "enemies/...") finds
# nothing and does not build. The engine's base (src/platform/core) sees only itself in the same way: its
# include root holds `platform/core` alone, so a core file that names "platform/render/..." or
# "platform/app/..." does not build either.
#
# Gameplay code reaches SDL, GL, stb and SQLite only through the engine. The engine links them privately,
# so their include paths never reach a gameplay file; and the spellings that the compiler would still find
# in the system's own folders (<SDL2/SDL.h>, <GL/gl.h>, <epoxy/gl.h>, <sqlite3.h>, ...) are shadowed for
# gameplay by headers that stop the build with a message.

set(GS_ENGINE_INCLUDE ${CMAKE_BINARY_DIR}/layers/engine)
file(MAKE_DIRECTORY ${GS_ENGINE_INCLUDE})
file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/platform ${GS_ENGINE_INCLUDE}/platform SYMBOLIC)

set(GS_CORE_INCLUDE ${CMAKE_BINARY_DIR}/layers/core)
file(MAKE_DIRECTORY ${GS_CORE_INCLUDE}/platform)
file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/platform/core ${GS_CORE_INCLUDE}/platform/core SYMBOLIC)

set(GS_ENGINE_BACKENDS SQLite::SQLite3 PkgConfig::SDL2 PkgConfig::EPOXY PkgConfig::STB)

set(gs_fence_dir ${CMAKE_BINARY_DIR}/layers/gameplay_fence)
set(gs_fence_message "gameplay code reaches SDL, GL, stb and SQLite only through the engine (src/platform)")
set(gs_fenced_headers sqlite3.h sqlite3ext.h)
foreach(system_dir ${CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES})
  foreach(folder SDL2 GL GLES GLES2 GLES3 EGL KHR epoxy stb)
    file(GLOB found RELATIVE ${system_dir} ${system_dir}/${folder}/*.h)
    list(APPEND gs_fenced_headers ${found})
  endforeach()
endforeach()
list(REMOVE_DUPLICATES gs_fenced_headers)
foreach(header ${gs_fenced_headers})
  # Written only when it changes, so a new configure rebuilds nothing.
  file(CONFIGURE OUTPUT ${gs_fence_dir}/${header} CONTENT "#error \"${gs_fence_message}\"\n" @ONLY)
endforeach()

add_library(gs_gameplay_fence INTERFACE)
target_include_directories(gs_gameplay_fence BEFORE INTERFACE ${gs_fence_dir})
