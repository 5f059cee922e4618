/*
 * Evaluates curves by nested interpolation, the cubic blending two quadratics.
 */
#include "app/Bezier.h"

namespace Lumivarra {

namespace {
Engine::Vec2 Lerp2(Engine::Vec2 p, Engine::Vec2 q, float t) { return p + (q - p) * Engine::Mathf::Clamp01(t); }
}  // namespace

Engine::Vec2 Bezier::EvaluateQuadratic(Engine::Vec2 a, Engine::Vec2 b, Engine::Vec2 c, float t) {
    // For (0,0), (1,2), (2,0) at t = 0.5 the inner points are (0.5,1) and (1.5,1), giving (1,1).
    return Lerp2(Lerp2(a, b, t), Lerp2(b, c, t), t);
}

Engine::Vec2 Bezier::EvaluateCubic(Engine::Vec2 a, Engine::Vec2 b, Engine::Vec2 c, Engine::Vec2 d, float t) {
    return Lerp2(EvaluateQuadratic(a, b, c, t), EvaluateQuadratic(b, c, d, t), t);
}

}  // namespace Lumivarra
