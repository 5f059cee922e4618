#pragma once
// MyTouch: one finger's touch record, a plain value copied whenever it is
// passed to a receiver.
#include <cstdint>

#include "engine/core/Math.h"
#include "input/MyTouchPhase.h"

namespace Kavro::Framework {

// The record of one finger in the current frame.
struct MyTouch {
    int32_t fingerId = -1;          // the engine's finger id (1000 for the mouse)
    Engine::Vec2 position{0};       // screen pixels, origin bottom-left, y up
    MyTouchPhase phase = MyTouchPhase::enBegan;
    int32_t tapCount = 0;           // the engine's tap count

    MyTouch() = default;
    MyTouch(int32_t fingerId_, Engine::Vec2 position_, MyTouchPhase phase_, int32_t tapCount_)
        : fingerId(fingerId_), position(position_), phase(phase_), tapCount(tapCount_) {}
};

}  // namespace Kavro::Framework
