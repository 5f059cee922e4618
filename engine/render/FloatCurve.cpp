/*
 * Turns a list of keys into a piecewise linear function; evaluation scans them in order, so it
 * depends on SetKeys having sorted them.
 */
#include "engine/render/FloatCurve.h"

#include <algorithm>

namespace Engine {

FloatCurve FloatCurve::Linear(float from, float to) {
    FloatCurve c;
    c.keys = {{0.0f, from}, {1.0f, to}};
    return c;
}

void FloatCurve::SetKeys(std::vector<Key> newKeys) {
    for (Key& k : newKeys) k.time = std::clamp(k.time, 0.0f, 1.0f);
    // Stable, so keys at equal times keep their given order: Evaluate returns the first one's
    // value at that time and heads on from the last one's just after it.
    std::stable_sort(newKeys.begin(), newKeys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    keys = std::move(newKeys);
}

float FloatCurve::Evaluate(float t) const {
    if (keys.empty()) return 1.0f;
    if (t <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        const Key& b = keys[i];
        if (t <= b.time) {
            const Key& a = keys[i - 1];
            float span = b.time - a.time;
            // Keys (0, 0) and (0.2, 1) at t = 0.05 give 0 + 1 * 0.05 / 0.2 = 0.25.
            return span > 1e-6f ? a.value + (b.value - a.value) * (t - a.time) / span : b.value;
        }
    }
    return keys.back().value;
}

}  // namespace Engine
