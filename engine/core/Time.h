#pragma once
// Frame clock. The engine advances it once per frame: by the real elapsed time
// (clamped), or by a fixed step in automated and test runs.
#include <cstdint>

namespace Engine {

class Time {
public:
    static float DeltaTime() { return deltaTime_; }      // seconds since the last frame
    static double TimeSinceStart() { return time_; }     // seconds of frame time since start
    static float TimeF() { return static_cast<float>(time_); }
    static uint64_t FrameCount() { return frame_; }
    static double RealtimeSinceStartup();                 // wall clock, seconds
    static bool IsFixedStep() { return fixedStep_ > 0; }
    static double FixedStep() { return fixedStep_; }

    // Engine use.
    static void Advance(double dt);
    static void SetFixedStep(double seconds) { fixedStep_ = seconds; }
    static void Reset();

private:
    static inline float deltaTime_ = 0;
    static inline double time_ = 0;
    static inline uint64_t frame_ = 0;
    static inline double fixedStep_ = 0;
};

}  // namespace Engine
