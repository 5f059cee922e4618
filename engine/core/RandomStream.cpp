/*
 * Turns a single 64-bit state into random numbers, points and directions. Apart from Seed, only
 * NextU64 changes the state and the other draws go through it, so equal seeds followed by equal
 * calls give equal results.
 */
#include "engine/core/RandomStream.h"

#include <cmath>

namespace Engine {

void RandomStream::Seed(uint64_t seed) { state_ = seed; }

uint64_t RandomStream::NextU64() {
    // splitmix64: full period, good mixing, every seed (0 included) works.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float RandomStream::Value() {
    // 24 random bits give every float in [0, 1] on an even grid, 1 included.
    return static_cast<float>(NextU64() >> 40) / static_cast<float>((1u << 24) - 1);
}

float RandomStream::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

Vec3 RandomStream::InsideUnitSphere() {
    for (;;) {
        Vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vec3 RandomStream::OnUnitSphere() {
    for (;;) {
        Vec3 p = InsideUnitSphere();
        float len2 = glm::dot(p, p);
        if (len2 > 1e-6f) return p / std::sqrt(len2);
    }
}

Vec2 RandomStream::InsideUnitCircle() {
    for (;;) {
        Vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

// A uniform angle needs just one draw, unlike the rejection loops above.
Vec2 RandomStream::OnUnitCircle() {
    float a = Range(0.0f, 2.0f * Mathf::Pi);
    return {std::cos(a), std::sin(a)};
}

}  // namespace Engine
