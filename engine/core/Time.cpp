/*
 * Advances the frame clock and measures real time from static initialisation.
 */
#include "engine/core/Time.h"

#include <chrono>

namespace Engine {
namespace {
const auto g_start = std::chrono::steady_clock::now();
}

double Time::RealtimeSinceStartup() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - g_start).count();
}

void Time::Advance(double dt) {
    // Frame time never runs backwards, though the frame is still counted.
    if (dt < 0) dt = 0;
    deltaTime_ = static_cast<float>(dt);
    time_ += dt;
    ++frame_;
}

// Leaves the fixed step and real-time start unchanged.
void Time::Reset() {
    deltaTime_ = 0;
    time_ = 0;
    frame_ = 0;
}

}  // namespace Engine
