/*
 * Tests points against the outline in local space but builds bounds in world space. ShapeContains
 * takes the point back through the inverse transform and subtracts the offset, while GetBounds
 * adds the offset and maps each vertex forward.
 */
#include "engine/physics2d/PolygonCollider2D.h"

#include <cmath>

#include "engine/reflect/ComponentRegistry.h"

namespace Engine {

namespace {
// >0 when p is left of the line a->b, <0 right, 0 on it.
float Side(Vec2 a, Vec2 b, Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y); }

bool OnSegment(Vec2 a, Vec2 b, Vec2 p, float eps) {
    Vec2 ab = b - a;
    float len2 = glm::dot(ab, ab);
    // Two equal neighbouring points make an edge of no length, which would divide by zero below.
    if (len2 <= 0) return glm::length(p - a) <= eps;
    float t = glm::dot(p - a, ab) / len2;
    if (t < 0 || t > 1) return glm::length(p - (t < 0 ? a : b)) <= eps;
    // Side is the edge length times the distance from the line, so dividing by the length leaves
    // the distance.
    return std::fabs(Side(a, b, p)) / std::sqrt(len2) <= eps;
}
}  // namespace

bool PolygonCollider2D::PathContains(const std::vector<Vec2>& path, Vec2 p) {
    const size_t n = path.size();
    if (n < 3) return false;
    float scale = 0;
    for (Vec2 v : path) scale = std::fmax(scale, std::fmax(std::fabs(v.x), std::fabs(v.y)));
    const float eps = 1e-5f * (1.0f + scale);
    int winding = 0;
    for (size_t i = 0; i < n; ++i) {
        Vec2 a = path[i], b = path[(i + 1) % n];
        if (OnSegment(a, b, p, eps)) return true;
        // Crossings of the horizontal ray to the right of p, signed by direction.
        if (a.y <= p.y) {
            // Counting a.y <= p.y < b.y makes a vertex level with p count once, not twice. For the
            // default square and p at the origin, only the right edge counts, giving winding 1.
            if (b.y > p.y && Side(a, b, p) > 0) ++winding;
        } else if (b.y <= p.y && Side(a, b, p) < 0) {
            --winding;
        }
    }
    return winding != 0;
}

bool PolygonCollider2D::ShapeContains(Vec2 worldPoint) const {
    Vec2 local;
    if (!WorldToLocal2D(worldPoint, local)) return false;
    return PathContains(points, local - offset);
}

Bounds PolygonCollider2D::GetBounds() const {
    Affine2 a = LocalToWorld2D();
    float z = CenterWorldZ();
    if (points.empty()) {
        Bounds b;
        b.center = Vec3(a.Apply(offset), z);
        return b;
    }
    // One or two points still give bounds, though they contain nothing.
    Vec2 lo = a.Apply(points[0] + offset), hi = lo;
    for (Vec2 v : points) {
        Vec2 w = a.Apply(v + offset);
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
    return Bounds::FromMinMax(Vec3(lo, z), Vec3(hi, z));
}

// Scene-data fields (the "enabled" flag is handled by the loader for every component).
ENGINE_COMPONENT(PolygonCollider2D) { t.Base<Collider2D>().Field("points", &PolygonCollider2D::points); }

}  // namespace Engine
