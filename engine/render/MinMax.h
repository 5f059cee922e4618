#pragma once
// MinMax<T>: a start value of a particle (lifetime, speed, size, colour):
// either a constant, or picked at random between two values for each
// particle.
#include "engine/core/Math.h"

namespace Engine {

// Scene data: a single value is a constant (3, "#FFCC00"); a list of two
// values picks between them ([1, 2], ["#FFCC00", "#FF6600"]).
template <class T>
struct MinMax {
    T min{};
    T max{};
    bool random = false;  // false: min is the constant (max equals it)

    MinMax() = default;
    MinMax(T constant) : min(constant), max(constant) {}  // NOLINT: a constant converts implicitly
    MinMax(T a, T b) : min(a), max(b), random(true) {}

    void SetConstant(T value) {
        min = max = value;
        random = false;
    }
    // The value for a uniform draw u in [0, 1] (ignored for a constant).
    T Pick(float u) const {
        if (!random) return min;
        if constexpr (requires { Color::Lerp(min, max, u); }) return Color::Lerp(min, max, u);
        else return min + (max - min) * u;
    }
    // The largest value a pick can give (for floats; colours return max).
    T Largest() const {
        if constexpr (requires { min < max; }) return (random && min < max) ? max : min;
        else return random ? max : min;
    }
    bool operator==(const MinMax&) const = default;
};

using MinMaxFloat = MinMax<float>;
using MinMaxColor = MinMax<Color>;

}  // namespace Engine
