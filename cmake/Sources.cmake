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

# SHIPPED_FONTS: the font files the app draws with, below
# /usr/share/fonts/truetype/ (Debian's fonts-comfortaa and fonts-quicksand),
# copied into the content's resources/Fonts by the package and the web page.
# Every character of the texts is in both families (tests/ShippedFontsTest.cpp),
# so no fallback font ships.
set(SHIPPED_FONTS comfortaa/Comfortaa-Regular.ttf comfortaa/Comfortaa-Bold.ttf
                  quicksand/Quicksand-Regular.ttf quicksand/Quicksand-Bold.ttf)
set(SHIPPED_FONT_PACKAGES fonts-comfortaa fonts-quicksand)
