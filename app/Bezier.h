#pragma once
// Bezier: quadratic and cubic Bézier points in the plane by repeated linear
// interpolation; t is clamped to [0, 1], so values outside give the end
// points.
#include "engine/core/Math.h"

namespace Lumivarra {

// Bézier evaluation (see the header comment).
class Bezier {
public:
    static Engine::Vec2 EvaluateQuadratic(Engine::Vec2 a, Engine::Vec2 b, Engine::Vec2 c, float t);
    static Engine::Vec2 EvaluateCubic(Engine::Vec2 a, Engine::Vec2 b, Engine::Vec2 c, Engine::Vec2 d, float t);
};

}  // namespace Lumivarra
