# The source lists the desktop and web builds share.
# ENGINE_SOURCES: every .cpp below engine/ but the browser's back end
# (engine/platform/web/) and the stb decoders (*Stb.cpp), which stand in for
# the SDL back end, SDL_ttf and libvorbisfile in the web build (cmake/Web.cmake).
file(GLOB_RECURSE ENGINE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/*.cpp)
list(FILTER ENGINE_SOURCES EXCLUDE REGEX ".*/engine/platform/web/.*")
list(FILTER ENGINE_SOURCES EXCLUDE REGEX ".*Stb\\.cpp$")
# GAME_SOURCES: the system itself (framework, input, interface services, app
# flow, activities, hardware) without the entry point app/Main.cpp.
file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/framework/*.cpp ${CMAKE_SOURCE_DIR}/input/*.cpp ${CMAKE_SOURCE_DIR}/ui/*.cpp
  ${CMAKE_SOURCE_DIR}/app/*.cpp ${CMAKE_SOURCE_DIR}/activities/*.cpp ${CMAKE_SOURCE_DIR}/hardware/*.cpp)
list(FILTER GAME_SOURCES EXCLUDE REGEX ".*/app/Main\\.cpp$")
