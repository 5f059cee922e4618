#include "app/Ellipse.h"

#include <cmath>

namespace Lumivarra {

Engine::Vec2 Ellipse::Evaluate(float t) const {
    // 2 pi rounded to a single-precision float.
    const float angle = t * 6.2831855f;
    return Engine::Vec2(std::sin(angle) * xAxis, std::cos(angle) * yAxis);
}

}  // namespace Lumivarra
