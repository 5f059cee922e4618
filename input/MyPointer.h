#pragma once
// MyPointer: one finger as the two-finger gesture calculator tracks it.
#include <cstdint>

#include "engine/core/Math.h"

namespace Kavro::Framework {

// A finger of a gesture: where it is and where it was at its last step
// (world units), and its finger id.
class MyPointer {
public:
    Engine::Vec3 Position{0};
    Engine::Vec3 PreviousPosition{0};
    int32_t ID = -1;
};

}  // namespace Kavro::Framework
