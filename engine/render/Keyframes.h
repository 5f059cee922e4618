#pragma once
// Keyframes<V>: a value along 0..1 (a particle's life, a line's length) from
// keys at times 0..1, interpolated linearly; flat before the first key and
// after the last. No keys is the neutral multiplier (white, or 1), so an
// unset curve changes nothing it multiplies.
//   Gradient    colours, straight alpha included
//               scene data: [{"time": 0, "color": "#FFFFFF"}, {"time": 1, "color": [1, 1, 1, 0]}]
//   FloatCurve  numbers (size over lifetime)
//               scene data: [{"time": 0, "value": 0}, {"time": 0.2, "value": 1}, {"time": 1, "value": 0}]
#include <algorithm>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

template <class V>
struct Keyframes {
    struct Key {
        float time = 0.0f;
        V value{};
        bool operator==(const Key&) const = default;
    };
    std::vector<Key> keys;  // kept sorted by time (SetKeys sorts)

    // Two keys: a at 0, b at 1.
    static Keyframes TwoKey(V a, V b) {
        Keyframes k;
        k.keys = {{0.0f, a}, {1.0f, b}};
        return k;
    }
    // Replaces the keys, sorted by time (times clamped to [0, 1]).
    void SetKeys(std::vector<Key> newKeys) {
        for (Key& k : newKeys) k.time = std::clamp(k.time, 0.0f, 1.0f);
        std::stable_sort(newKeys.begin(), newKeys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
        keys = std::move(newKeys);
    }
    V Evaluate(float t) const {
        if (keys.empty()) return Neutral();
        if (t <= keys.front().time) return keys.front().value;
        for (size_t i = 1; i < keys.size(); ++i) {
            const Key& b = keys[i];
            if (t <= b.time) {
                const Key& a = keys[i - 1];
                const float span = b.time - a.time;
                return span > 1e-6f ? Mix(a.value, b.value, (t - a.time) / span) : b.value;
            }
        }
        return keys.back().value;
    }
    bool IsEmpty() const { return keys.empty(); }
    bool operator==(const Keyframes&) const = default;

private:
    static V Neutral() {
        if constexpr (std::is_same_v<V, Color>) return Color::White();
        else return V(1);
    }
    static V Mix(const V& a, const V& b, float t) {
        if constexpr (std::is_same_v<V, Color>) return Color::Lerp(a, b, t);
        else return a + (b - a) * t;
    }
};

using Gradient = Keyframes<Color>;
using FloatCurve = Keyframes<float>;

}  // namespace Engine
