#pragma once
// Bounds: an axis-aligned box in world units, stored as centre and extents
// (half the size). 2D hit shapes report theirs with zero depth (extents.z = 0)
// at their object's z.
#include "engine/core/Math.h"

namespace Engine {

// An axis-aligned box; extents are half the size and never negative.
struct Bounds {
    Vec3 center{0};
    Vec3 extents{0};

    Bounds() = default;
    // `size` is the full size (twice the extents).
    Bounds(const Vec3& center_, const Vec3& size) : center(center_), extents(glm::abs(size) * 0.5f) {}
    static Bounds FromMinMax(const Vec3& min, const Vec3& max) {
        Bounds b;
        b.SetMinMax(min, max);
        return b;
    }

    Vec3 Min() const { return center - extents; }
    Vec3 Max() const { return center + extents; }
    Vec3 Size() const { return extents * 2.0f; }
    void SetMinMax(const Vec3& min, const Vec3& max) {
        Vec3 lo = glm::min(min, max), hi = glm::max(min, max);
        center = (lo + hi) * 0.5f;
        extents = (hi - lo) * 0.5f;
    }
    // Grows the box to include `point`.
    void Encapsulate(const Vec3& point) { SetMinMax(glm::min(Min(), point), glm::max(Max(), point)); }

    // Inclusive of the faces.
    bool Contains(const Vec3& p) const {
        Vec3 lo = Min(), hi = Max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    // x and y only (the 2D question), inclusive of the edges.
    bool Contains(const Vec2& p) const {
        Vec3 lo = Min(), hi = Max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
    }
    // True when the boxes overlap or touch.
    bool Intersects(const Bounds& o) const {
        Vec3 a0 = Min(), a1 = Max(), b0 = o.Min(), b1 = o.Max();
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
    }
    bool operator==(const Bounds&) const = default;
};

}  // namespace Engine
