#pragma once
// PolygonCollider2D: a 2D hit shape outlined by a closed path of points in
// the object's local space (moved by `offset`). Containment uses the non-zero
// winding rule, so a self-crossing outline (a five-pointed star drawn in one
// stroke) is filled, centre included; points on an edge are inside.
#include <vector>

#include "engine/physics2d/Collider2D.h"

namespace Engine {

// A polygon in the object's local x/y plane; either winding direction.
class PolygonCollider2D : public Collider2D {
public:
    // The outline in local units; the last point joins the first. Fewer than
    // three points contain nothing. Defaults to the unit square about the origin.
    std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

    Bounds GetBounds() const override;

    // The test in local space (offset applied), without the enabled rule or
    // the transform: exposed so tools can check an outline directly.
    static bool PathContains(const std::vector<Vec2>& path, Vec2 point);

protected:
    bool ShapeContains(Vec2 worldPoint) const override;
};

}  // namespace Engine
