/*
 * Answers point and bounds queries directly in world space from a centre and radius recomputed
 * from the transform on each call, so no inverse transform is needed.
 */
#include "engine/physics2d/CircleCollider2D.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/reflect/ComponentRegistry.h"

namespace Engine {

Vec2 CircleCollider2D::WorldCenter() const { return LocalToWorld2D().Apply(offset); }

float CircleCollider2D::WorldRadius() const {
    const Transform* t = GetTransform();
    Vec3 s = t ? t->GetLossyScale() : Vec3(1);
    // Radius 0.5 under scale (2, -3) gives 0.5 * 3 = 1.5.
    return std::fabs(radius) * std::fmax(std::fabs(s.x), std::fabs(s.y));
}

bool CircleCollider2D::ShapeContains(Vec2 worldPoint) const {
    float r = WorldRadius();
    Vec2 d = worldPoint - WorldCenter();
    const float eps = 1e-5f * (1.0f + r);
    // Compares squared lengths to avoid a square root; eps keeps points on the rim inside despite
    // rounding.
    return glm::dot(d, d) <= (r + eps) * (r + eps);
}

Bounds CircleCollider2D::GetBounds() const {
    float r = WorldRadius();
    Bounds b;
    b.center = Vec3(WorldCenter(), CenterWorldZ());
    b.extents = Vec3(r, r, 0);
    return b;
}

// Scene-data fields (the "enabled" flag is handled by the loader for every component).
ENGINE_COMPONENT(CircleCollider2D) { t.Base<Collider2D>().Field("radius", &CircleCollider2D::radius); }

}  // namespace Engine
