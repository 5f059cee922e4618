/*
 * Holds what the 2D shapes share: the gate that decides whether a shape may be hit at all, the
 * flattening of the object's transform to a 2D affine map, and the searches over objects. Both
 * searches go through OverlapPoint, which checks the object's state before calling the derived
 * class's ShapeContains. Matrices are read afresh on each query, so nothing here needs refreshing
 * when an object moves.
 */
#include "engine/physics2d/Collider2D.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/reflect/ComponentRegistry.h"

namespace Engine {

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
    const GameObject* go = GetGameObject();
    if (!go || go->IsDestroyed() || go->IsAsset() || !IsActiveAndEnabled()) return false;
    return ShapeContains(worldPoint);
}

Collider2D::Affine2 Collider2D::LocalToWorld2D() const {
    Affine2 a;
    const Transform* t = GetTransform();
    // Without a transform the identity map is returned, so local and world coordinates coincide.
    if (!t) return a;
    const Mat4& m = t->LocalToWorldMatrix();
    // Columns of the local x and y axes and the origin, keeping world x and y.
    a.linear = glm::mat2(Vec2(m[0]), Vec2(m[1]));
    a.translation = Vec2(m[3]);
    return a;
}

bool Collider2D::WorldToLocal2D(Vec2 worldPoint, Vec2& local) const {
    Affine2 a = LocalToWorld2D();
    float det = glm::determinant(a.linear);
    // Scale-relative threshold: a shape drawn edge-on has no area.
    float norm = std::fabs(a.linear[0][0]) + std::fabs(a.linear[0][1]) + std::fabs(a.linear[1][0]) + std::fabs(a.linear[1][1]);
    // The determinant grows with the square of the scale, as does norm * norm, so tiny shapes
    // still pass: scale 0.001 gives 1e-6 against 4e-18. Writing it as a negated > also rejects
    // NaN.
    if (!(std::fabs(det) > 1e-12f * norm * norm) || !std::isfinite(det)) return false;
    local = glm::inverse(a.linear) * (worldPoint - a.translation);
    return true;
}

float Collider2D::CenterWorldZ() const {
    const Transform* t = GetTransform();
    return t ? t->TransformPoint(Vec3(offset, 0)).z : 0.0f;
}

std::vector<Collider2D*> Collider2D::OverlapPointAll(Vec2 worldPoint, uint32_t layerMask) {
    std::vector<Collider2D*> hits;
    World::Get().ForEachActive([&](GameObject* go) {
        int layer = go->GetLayer();
        // The range test must come first, because shifting a 32-bit value by a negative amount or
        // by 32 or more is undefined.
        bool inMask = layer >= 0 && layer < 32 && (layerMask & (1u << layer)) != 0;
        if (inMask)
            for (auto& c : go->Components())
                if (auto* shape = dynamic_cast<Collider2D*>(c.get()); shape && shape->OverlapPoint(worldPoint)) hits.push_back(shape);
        return true;
    });
    return hits;
}

bool AnyShapeContains(const GameObject* object, Vec2 worldPoint) {
    if (IsDead(object)) return false;
    for (auto& c : object->Components())
        if (auto* shape = dynamic_cast<const Collider2D*>(c.get()); shape && shape->OverlapPoint(worldPoint)) return true;
    return false;
}

// Scene-data fields (the "enabled" flag is handled by the loader for every component).
ENGINE_COMPONENT(Collider2D) { t.Field("offset", &Collider2D::offset); }

}  // namespace Engine
