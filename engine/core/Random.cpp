/*
 * Draws random numbers for the whole program from one shared 64-bit Mersenne Twister. Every draw
 * goes through NextU64 and advances that generator, so one extra draw anywhere shifts the values
 * later callers get.
 */
#include "engine/core/Random.h"

#include <chrono>
#include <random>

namespace Engine {
namespace {
// The fixed seed makes runs that never call Seed repeat the same sequence.
std::mt19937_64& Gen() {
    static std::mt19937_64 g(0x4c756d69u);
    return g;
}
}  // namespace

void Random::Seed(uint64_t seed) { Gen().seed(seed); }

uint64_t Random::SeedFromClock() {
    auto seed = static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    Seed(seed);
    return seed;
}

uint64_t Random::NextU64() { return Gen()(); }

float Random::Value() {
    // 24 random bits give every float in [0, 1] on an even grid, 1 included.
    return static_cast<float>(NextU64() >> 40) / static_cast<float>((1u << 24) - 1);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened to 64 bits because the difference of two ints can overflow an int. Range(-2, 3) has
    // span 5, so the remainder is 0 to 4 and the result -2 to 2.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return minInclusive + static_cast<int>(NextU64() % span);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

// Redraws points of the enclosing cube until one falls inside the sphere, so the number of values
// consumed varies.
Vec3 Random::InsideUnitSphere() {
    for (;;) {
        Vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vec2 Random::InsideUnitCircle() {
    for (;;) {
        Vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

}  // namespace Engine
