#pragma once
// Ellipse: the shape of an orbit, by its two semi-axes in the orbit centre's
// local units. Evaluate(t) for t in [0, 1) walks it once: t = 0 is the point
// (0, yAxis) and growing t moves towards +x first.
#include "engine/core/Math.h"

namespace Lumivarra {

// Orbit shape (see the header comment).
class Ellipse {
public:
    float xAxis = 1.0f;
    float yAxis = 1.0f;

    Ellipse() = default;
    Ellipse(float x, float y) : xAxis(x), yAxis(y) {}

    // (sin a x xAxis, cos a x yAxis) with a = t x 2 pi.
    Engine::Vec2 Evaluate(float t) const;

    bool operator==(const Ellipse&) const = default;
};

}  // namespace Lumivarra
