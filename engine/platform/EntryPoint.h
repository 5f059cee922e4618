#pragma once
// Included by the one file that defines main(). Where the system starts the
// program through SDL (Android: SDL's activity loads libmain.so and calls
// SDL_main), this renames main() to the entry point SDL calls; elsewhere it
// does nothing.
#if defined(__ANDROID__)
#include <SDL2/SDL_main.h>
#endif
