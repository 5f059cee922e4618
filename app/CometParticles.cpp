/*
 * Turns a comet's tail away from a target and switches its particles by distance. Update does both
 * every frame, and the `active` flag reduces the repeated Activate and Deactivate calls to one
 * Play or Stop per change.
 */
#include "app/CometParticles.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/reflect/ComponentRegistry.h"

namespace Lumivarra {

void CometParticles::Update() {
    const Engine::GameObject* t = target.Get();
    // Without a target the tail keeps its last state and direction.
    if (!t) return;
    PointTailAway();
    const Engine::Vec3 a = GetTransform()->GetPosition(), b = t->GetTransform()->GetPosition();
    const float distance = glm::length(Engine::Vec2(a.x - b.x, a.y - b.y));
    // A Multiplier of 0.5 brings the limit down to 4.15 units.
    if (distance <= Multiplier * TRAIL_DISTANCE) Activate();
    else Deactivate();
}

void CometParticles::PointTailAway() {
    Engine::GameObject* tail = Tail.Get();
    const Engine::GameObject* sun = target.Get();
    if (!tail || !sun) return;
    const Engine::Vec3 from = sun->GetTransform()->GetPosition(), at = tail->GetTransform()->GetPosition();
    const Engine::Vec2 away(at.x - from.x, at.y - from.y);
    // Closer than about a millionth of a unit there is no usable direction, so the last rotation
    // stays.
    if (glm::dot(away, away) < 1e-12f) return;
    // A tail straight above the target gives atan2(3, 0), or 90 degrees, which turns local +x
    // upwards.
    const float degrees = std::atan2(away.y, away.x) * Engine::Mathf::Rad2Deg;
    tail->GetTransform()->SetRotation(Engine::QuatAngleAxis(degrees, Engine::Vec3(0.0f, 0.0f, 1.0f)));
}

void CometParticles::Activate() {
    if (active) return;
    active = true;
    if (Engine::ParticleSystem* tail = Coda.Get()) tail->Play();
}

void CometParticles::Deactivate() {
    if (!active) return;
    // `active` starts false, so before the first Activate a Deactivate call returns early and
    // leaves Coda alone.
    active = false;
    if (Engine::ParticleSystem* tail = Coda.Get()) tail->Stop();
}

ENGINE_COMPONENT(CometParticles) {
    t.Base<Kavro::Framework::KavroBehaviour>()
        .Field("Multiplier", &CometParticles::Multiplier)
        .Field("Coda", &CometParticles::Coda)
        .Field("target", &CometParticles::target)
        .Field("Tail", &CometParticles::Tail)
        .Method("Activate", &CometParticles::Activate)
        .Method("Deactivate", &CometParticles::Deactivate);
}

}  // namespace Lumivarra
