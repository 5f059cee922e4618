#pragma once
// Random numbers for game code: one engine-wide generator, seedable (the
// automation driver's --seed makes runs repeatable).
#include <cstdint>

#include "engine/core/Math.h"

namespace Engine {

class Random {
public:
    static void Seed(uint64_t seed);
    static uint64_t SeedFromClock();    // nanosecond clock; returns the seed used
    static float Value();               // uniform in [0, 1]
    static int Range(int minInclusive, int maxExclusive);  // min if the range is empty
    static float Range(float minInclusive, float maxInclusive);
    static Vec3 InsideUnitSphere();
    static Vec2 InsideUnitCircle();
    static uint64_t NextU64();
};

}  // namespace Engine
