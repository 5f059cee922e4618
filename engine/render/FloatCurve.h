#pragma once
// FloatCurve: a number along 0..1 (a particle's size over its life, a
// line's width along its length).
#include <vector>

namespace Engine {

// Value keys at times 0..1, interpolated linearly; flat before the first and
// after the last key. No keys is the constant 1, so a curve used as a
// multiplier changes nothing.
// Scene data: [{"time": 0, "value": 0}, {"time": 0.2, "value": 1}, {"time": 1, "value": 0}].
struct FloatCurve {
    struct Key {
        float time = 0.0f;
        float value = 1.0f;
        bool operator==(const Key&) const = default;
    };
    std::vector<Key> keys;  // kept sorted by time (SetKeys sorts)

    FloatCurve() = default;
    static FloatCurve Linear(float from, float to);
    void SetKeys(std::vector<Key> newKeys);
    float Evaluate(float t) const;
    bool IsEmpty() const { return keys.empty(); }
    bool operator==(const FloatCurve&) const = default;
};

}  // namespace Engine
