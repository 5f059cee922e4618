/*
 * Computes the smallest uniform scale at which a sprite fills the camera's view and applies it
 * with a small margin. Cover remembers the camera and the view it fitted; LateUpdate compares
 * these with the current view and calls Cover again only on a difference, or while no camera is
 * held. Moving the object or changing its sprite isn't noticed, so such a change needs its own
 * call of Cover.
 */
#include "app/ScreenCover.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/reflect/ComponentRegistry.h"

namespace Lumivarra {

float ScreenCover::ScaleToCover(Engine::Vec2 size, Engine::Vec2 pivot, Engine::Vec2 position, Engine::Vec2 centre,
                                Engine::Vec2 halfExtent) {
    // Each edge of the sprite lies at position + scale x (its distance from
    // the pivot); each must reach past the same edge of the view.
    float scale = 0.0f;
    // An edge the pivot lies on has distance 0 and can't be moved by scaling, so it is skipped,
    // which also avoids a division by zero.
    auto need = [&scale](float reach, float distance) {
        if (distance > 0) scale = std::max(scale, reach / distance);
    };
    // The largest of the four needs wins. A 10 x 5 sprite with a central pivot, centred on a view
    // of half extent (6, 4), needs 6 / 5 = 1.2 across and 4 / 2.5 = 1.6 upwards, so the result is
    // 1.6.
    need(position.x - (centre.x - halfExtent.x), size.x * pivot.x);
    need((centre.x + halfExtent.x) - position.x, size.x * (1.0f - pivot.x));
    need(position.y - (centre.y - halfExtent.y), size.y * pivot.y);
    need((centre.y + halfExtent.y) - position.y, size.y * (1.0f - pivot.y));
    return scale;
}

void ScreenCover::Start() {
    KavroBehaviour::Start();
    Cover();
}

void ScreenCover::LateUpdate() {
    Engine::Camera* camera = camera_.Get();
    if (!camera) {
        Cover();
        return;
    }
    const Engine::Vec3 p = camera->GetTransform()->GetPosition();
    const Engine::Vec2 half = camera->HalfExtent();
    if (half.x != coveredHalfExtent_.x || half.y != coveredHalfExtent_.y || p.x != coveredCentre_.x || p.y != coveredCentre_.y)
        Cover();
}

bool ScreenCover::Cover() {
    Engine::Camera* camera = camera_.Get();
    if (!camera) camera = Engine::Camera::Main();
    auto* renderer = GetGameObject()->GetComponent<Engine::SpriteRenderer>();
    // Returning before camera_ is set makes LateUpdate try again each frame until camera and
    // sprite are there.
    if (!camera || !camera->orthographic || !renderer || !renderer->sprite) return false;
    camera_ = camera;
    const Engine::Sprite& sprite = *renderer->sprite;
    const Engine::Vec3 p = camera->GetTransform()->GetPosition();
    coveredHalfExtent_ = camera->HalfExtent();
    coveredCentre_ = {p.x, p.y};
    Engine::Transform* t = GetTransform();
    const Engine::Vec3 position = t->GetPosition();
    // A hair more than exact, so no seam of background colour shows at an edge.
    const float scale = 1.01f * ScaleToCover(sprite.WorldSize(), sprite.pivot, {position.x, position.y}, coveredCentre_, coveredHalfExtent_);
    // A scale of 0 would make the object vanish, so the present scale stays.
    if (scale <= 0) return false;
    t->SetLocalScale({scale, scale, t->GetLocalScale().z});
    return true;
}

ENGINE_COMPONENT(ScreenCover) { t.Base<Kavro::Framework::KavroBehaviour>(); }

}  // namespace Lumivarra
