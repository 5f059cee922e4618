#pragma once
// Gradient: colours along 0..1 (a particle's life, a line's length).
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

// Colour keys at times 0..1, interpolated linearly in straight colour (alpha
// included). Before the first key the first colour holds, after the last the
// last. No keys is plain white, so a gradient multiplies nothing away.
// Scene data: [{"time": 0, "color": "#FFFFFF"}, {"time": 1, "color": [1, 1, 1, 0]}].
struct Gradient {
    struct Key {
        float time = 0.0f;
        Color color = Color::White();
        bool operator==(const Key&) const = default;
    };
    std::vector<Key> keys;  // kept sorted by time (SetKeys sorts)

    Gradient() = default;
    // A gradient from a to b.
    static Gradient TwoKey(Color a, Color b);
    // Replaces the keys, sorted by time (times clamped to [0, 1]).
    void SetKeys(std::vector<Key> newKeys);
    Color Evaluate(float t) const;
    bool IsEmpty() const { return keys.empty(); }
    bool operator==(const Gradient&) const = default;
};

}  // namespace Engine
