# The Android build, driven by android/app/build.gradle (externalNativeBuild):
# libmain.so, which SDL's activity loads and whose SDL_main it runs. The
# libraries come as sources in LUMIVARRA_ANDROID_DEPS (tools/android-deps.sh
# puts them there): SDL2 (shared: its Java side binds to libSDL2.so), and
# SDL2_ttf with FreeType, libogg, libvorbis built into libmain; glm and
# nlohmann/json are header-only. OpenGL ES 3 and EGL come with the NDK.
if(NOT LUMIVARRA_ANDROID_DEPS OR NOT EXISTS ${LUMIVARRA_ANDROID_DEPS}/SDL2/CMakeLists.txt)
  message(FATAL_ERROR "LUMIVARRA_ANDROID_DEPS must name the folder tools/android-deps.sh fills (SDL2, SDL2_ttf, freetype, ogg, vorbis, glm, json)")
endif()
set(deps ${LUMIVARRA_ANDROID_DEPS})

set(SDL_SHARED ON CACHE BOOL "" FORCE)
set(SDL_STATIC OFF CACHE BOOL "" FORCE)
set(SDL_TEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${deps}/SDL2 ${CMAKE_BINARY_DIR}/deps/SDL2)

set(FT_DISABLE_HARFBUZZ ON CACHE BOOL "" FORCE)
set(FT_DISABLE_PNG ON CACHE BOOL "" FORCE)
set(FT_DISABLE_BZIP2 ON CACHE BOOL "" FORCE)
set(FT_DISABLE_BROTLI ON CACHE BOOL "" FORCE)
set(FT_DISABLE_ZLIB ON CACHE BOOL "" FORCE)
add_subdirectory(${deps}/freetype ${CMAKE_BINARY_DIR}/deps/freetype EXCLUDE_FROM_ALL)
add_library(Freetype::Freetype ALIAS freetype)

set(BUILD_SHARED_LIBS OFF)
set(SDL2TTF_VENDORED OFF CACHE BOOL "" FORCE)
set(SDL2TTF_HARFBUZZ OFF CACHE BOOL "" FORCE)
set(SDL2TTF_SAMPLES OFF CACHE BOOL "" FORCE)
set(SDL2TTF_INSTALL OFF CACHE BOOL "" FORCE)
add_subdirectory(${deps}/SDL2_ttf ${CMAKE_BINARY_DIR}/deps/SDL2_ttf EXCLUDE_FROM_ALL)

set(INSTALL_DOCS OFF CACHE BOOL "" FORCE)
add_subdirectory(${deps}/ogg ${CMAKE_BINARY_DIR}/deps/ogg EXCLUDE_FROM_ALL)
set(OGG_INCLUDE_DIR ${deps}/ogg/include ${CMAKE_BINARY_DIR}/deps/ogg/include CACHE PATH "" FORCE)
set(OGG_LIBRARY ogg CACHE STRING "" FORCE)
add_subdirectory(${deps}/vorbis ${CMAKE_BINARY_DIR}/deps/vorbis EXCLUDE_FROM_ALL)

find_library(ANDROID_GLES3 GLESv3 REQUIRED)
find_library(ANDROID_EGL EGL REQUIRED)
find_library(ANDROID_LOG log REQUIRED)

file(GLOB_RECURSE ENGINE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/*.cpp)
# The browser's back end and its stb decoders belong to the web build.
list(FILTER ENGINE_SOURCES EXCLUDE REGEX ".*/engine/platform/web/.*")
list(FILTER ENGINE_SOURCES EXCLUDE REGEX ".*Stb\\.cpp$")
file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/framework/*.cpp ${CMAKE_SOURCE_DIR}/input/*.cpp ${CMAKE_SOURCE_DIR}/ui/*.cpp
  ${CMAKE_SOURCE_DIR}/app/*.cpp ${CMAKE_SOURCE_DIR}/activities/*.cpp ${CMAKE_SOURCE_DIR}/hardware/*.cpp)

add_library(main SHARED ${ENGINE_SOURCES} ${GAME_SOURCES})
target_include_directories(main PRIVATE ${CMAKE_SOURCE_DIR} ${deps}/glm ${deps}/json/include)
target_compile_definitions(main PRIVATE GLM_FORCE_SILENT_WARNINGS)
# The sources include SDL as <SDL2/SDL.h> and <SDL2/SDL_ttf.h>, as Debian
# installs them: the headers are copied into that layout.
file(GLOB sdl_headers ${deps}/SDL2/include/*.h)
file(COPY ${sdl_headers} ${deps}/SDL2_ttf/SDL_ttf.h DESTINATION ${CMAKE_BINARY_DIR}/sdl-include/SDL2)
target_include_directories(main PRIVATE ${CMAKE_BINARY_DIR}/sdl-include)
target_link_libraries(main PRIVATE SDL2::SDL2 SDL2_ttf::SDL2_ttf vorbisfile vorbis ogg
  ${ANDROID_GLES3} ${ANDROID_EGL} ${ANDROID_LOG} android)
