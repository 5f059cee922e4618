#pragma once
// RandomStream: a small random generator of its own, for components that
// need a private, repeatable sequence (particle systems). Seed it from the
// engine-wide Random (Random::NextU64) so runs under --seed repeat exactly
// while the stream stays independent of how much other code draws.
#include <cstdint>

#include "engine/core/Math.h"

namespace Engine {

class RandomStream {
public:
    explicit RandomStream(uint64_t seed = 1) { Seed(seed); }

    void Seed(uint64_t seed);
    uint64_t NextU64();
    float Value();                               // uniform in [0, 1]
    float Range(float minInclusive, float maxInclusive);
    Vec3 InsideUnitSphere();
    Vec3 OnUnitSphere();
    Vec2 InsideUnitCircle();
    Vec2 OnUnitCircle();

private:
    uint64_t state_ = 0;
};

}  // namespace Engine
