# The web page: the app compiled by Emscripten (emcmake cmake ...), drawn with
# WebGL 2, heard through the browser's OpenAL, reading its content from files
# packed beside the page and keeping preferences in IndexedDB. Only the app is
# built; tests and benchmarks stay native. tools/web-build.sh drives it.
#
# The libraries the native build finds as packages come from Debian's header
# packages here (header-only: glm, nlohmann-json, stb); the native back ends
# on SDL, SDL_ttf, libvorbisfile and dlopen are replaced by the files in
# engine/platform/web/ and by the stb decoders.

set(WEB_DIR ${CMAKE_SOURCE_DIR}/engine/platform/web)

# Emscripten's sysroot replaces /usr/include; only these header-only
# libraries are taken from the host, through a folder of links.
set(WEB_INCLUDE ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${WEB_INCLUDE})
foreach(lib glm nlohmann stb)
  if(NOT EXISTS /usr/include/${lib})
    message(FATAL_ERROR "/usr/include/${lib} missing: run tools/web-setup.sh")
  endif()
  file(CREATE_LINK /usr/include/${lib} ${WEB_INCLUDE}/${lib} SYMBOLIC)
endforeach()

# -O2: most of -O3's speed at a smaller download and a shorter build.
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
# The parsers report bad files by exceptions, which must be caught here too.
# Coroutines resume their awaiting routine by a tail call.
set(WEB_COMPILE_OPTIONS -fexceptions -mtail-call)
add_compile_options(${WEB_COMPILE_OPTIONS})
# The coroutine types come from <experimental/coroutine> (cmake/web-include/coroutine).
add_compile_options(-Wno-deprecated-experimental-coroutine)

include(${CMAKE_SOURCE_DIR}/cmake/Sources.cmake)
# The SDL back end, SDL_ttf's font and libvorbisfile's stream give way to the
# browser's back end and the stb decoders.
list(FILTER ENGINE_SOURCES EXCLUDE REGEX ".*/engine/platform/(Platform|AudioDevice|NativeLibrary)\\.cpp$")
list(FILTER ENGINE_SOURCES EXCLUDE REGEX ".*/engine/(render/Font|audio/VorbisStream)\\.cpp$")
file(GLOB WEB_ENGINE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/platform/web/*.cpp)
list(APPEND ENGINE_SOURCES ${WEB_ENGINE_SOURCES} ${CMAKE_SOURCE_DIR}/engine/render/FontStb.cpp
  ${CMAKE_SOURCE_DIR}/engine/audio/VorbisStreamStb.cpp)
add_library(engine OBJECT ${ENGINE_SOURCES})
target_include_directories(engine PUBLIC ${CMAKE_SOURCE_DIR})
# C++20 headers Emscripten's libc++ lacks, then the host's header-only libraries.
target_include_directories(engine SYSTEM PUBLIC ${CMAKE_SOURCE_DIR}/cmake/web-include ${WEB_INCLUDE})
target_compile_definitions(engine PUBLIC GLM_FORCE_SILENT_WARNINGS PRIVATE ENGINE_CONTENT_DIR="/content")

add_library(game OBJECT ${GAME_SOURCES} ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
target_include_directories(game PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(game PUBLIC engine)

# The page: index.html (from the shell), index.js, index.wasm and index.data
# (the content, with the fonts the app draws), in the build folder.
add_executable(lumivarra ${CMAKE_SOURCE_DIR}/app/Main.cpp)
target_link_libraries(lumivarra PRIVATE game engine)
set_target_properties(lumivarra PROPERTIES OUTPUT_NAME index SUFFIX ".html")

# "SHELL:" keeps each option with its value (CMake folds repeated options).
set(WEB_PRELOAD "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content" "SHELL:--exclude-file *.md")
foreach(font ${SHIPPED_FONTS})
  get_filename_component(name ${font} NAME)
  if(EXISTS /usr/share/fonts/truetype/${font})
    list(APPEND WEB_PRELOAD "SHELL:--preload-file /usr/share/fonts/truetype/${font}@/content/resources/Fonts/${name}")
  else()
    message(WARNING "font ${font} not found: install ${SHIPPED_FONT_PACKAGES}")
  endif()
endforeach()

target_link_options(lumivarra PRIVATE
  ${WEB_COMPILE_OPTIONS}
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
  -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -sMINIFY_HTML=0
  -sEXIT_RUNTIME=0
  -lopenal -lidbfs.js
  --pre-js ${WEB_DIR}/pre.js
  --shell-file ${WEB_DIR}/shell.html
  ${WEB_PRELOAD})
# Packed again whenever the shell, the start-up script or any content file changes.
file(GLOB_RECURSE WEB_CONTENT CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
set_property(TARGET lumivarra APPEND PROPERTY LINK_DEPENDS ${WEB_DIR}/pre.js ${WEB_DIR}/shell.html ${WEB_CONTENT})
