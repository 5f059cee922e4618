/*
 * Computes the overlap of two pixel rectangles from their edges.
 */
#include "engine/render/RenderTypes.h"

#include <algorithm>
#include <cmath>

namespace Engine {

PixelRect PixelRect::Intersect(const PixelRect& a, const PixelRect& b) {
    int x0 = std::max(a.x, b.x);
    int y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.width, b.x + b.width);
    int y1 = std::min(a.y + a.height, b.y + b.height);
    // Edges that only touch do not overlap: 0 to 10 against 10 to 20 gives width 0.
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace Engine
