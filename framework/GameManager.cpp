#include "framework/GameManager.h"

// GameManager is header-only; this file gives it a home in the build and a
// single place for its scene-data registration.
