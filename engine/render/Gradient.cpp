/*
 * Keeps colour keys sorted by time and blends between neighbours, so Evaluate's scan relies on the
 * order SetKeys leaves.
 */
#include "engine/render/Gradient.h"

#include <algorithm>

namespace Engine {

Gradient Gradient::TwoKey(Color a, Color b) {
    Gradient g;
    g.keys = {{0.0f, a}, {1.0f, b}};
    return g;
}

void Gradient::SetKeys(std::vector<Key> newKeys) {
    for (Key& k : newKeys) k.time = Mathf::Clamp01(k.time);
    // Stable, so keys sharing a time keep the order given and a hard step does not swap its
    // colours.
    std::stable_sort(newKeys.begin(), newKeys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    keys = std::move(newKeys);
}

Color Gradient::Evaluate(float t) const {
    if (keys.empty()) return Color::White();
    if (t <= keys.front().time) return keys.front().color;
    for (size_t i = 1; i < keys.size(); ++i) {
        const Key& b = keys[i];
        if (t <= b.time) {
            const Key& a = keys[i - 1];
            float span = b.time - a.time;
            // Keys under 1e-6 apart act as a step.
            return span > 1e-6f ? Color::Lerp(a.color, b.color, (t - a.time) / span) : b.color;
        }
    }
    return keys.back().color;
}

}  // namespace Engine
