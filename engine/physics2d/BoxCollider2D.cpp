#include "engine/physics2d/BoxCollider2D.h"

#include <cmath>

#include "engine/reflect/ComponentRegistry.h"

namespace Engine {

bool BoxCollider2D::ShapeContains(Vec2 worldPoint) const {
    Vec2 local;
    if (!WorldToLocal2D(worldPoint, local)) return false;
    Vec2 d = glm::abs(local - offset);
    Vec2 half = glm::abs(size) * 0.5f;
    // A tolerance of a few float steps keeps points on the edge inside after
    // the round trip through the inverse transform.
    const float eps = 1e-5f * (1.0f + std::fmax(half.x, half.y));
    return d.x <= half.x + eps && d.y <= half.y + eps;
}

Bounds BoxCollider2D::GetBounds() const {
    Affine2 a = LocalToWorld2D();
    Vec2 half = glm::abs(size) * 0.5f;
    Vec2 c = a.Apply(offset);
    // Extents of a transformed box: the absolute linear map applied to the half size.
    Vec2 ext = Vec2(std::fabs(a.linear[0][0]) * half.x + std::fabs(a.linear[1][0]) * half.y,
                    std::fabs(a.linear[0][1]) * half.x + std::fabs(a.linear[1][1]) * half.y);
    Bounds b;
    b.center = Vec3(c, CenterWorldZ());
    b.extents = Vec3(ext, 0);
    return b;
}

// Scene-data fields (the "enabled" flag is handled by the loader for every component).
ENGINE_COMPONENT(BoxCollider2D) { t.Base<Collider2D>().Field("size", &BoxCollider2D::size); }

}  // namespace Engine
