#include "app/CometParticles.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/reflect/ComponentRegistry.h"

namespace Lumivarra {

void CometParticles::Update() {
    const Engine::GameObject* t = target.Get();
    if (!t) return;
    const Engine::Vec3 a = GetTransform()->GetPosition(), b = t->GetTransform()->GetPosition();
    const float distance = glm::length(Engine::Vec2(a.x - b.x, a.y - b.y));
    if (distance <= Multiplier * TRAIL_DISTANCE) Activate();
    else Deactivate();
}

void CometParticles::Activate() {
    if (active) return;
    active = true;
    if (Engine::ParticleSystem* tail = Coda.Get()) tail->Play();
}

void CometParticles::Deactivate() {
    if (!active) return;
    active = false;
    if (Engine::ParticleSystem* tail = Coda.Get()) tail->Stop();
}

ENGINE_COMPONENT(CometParticles) {
    t.Base<Kavro::Framework::KavroBehaviour>()
        .Field("Multiplier", &CometParticles::Multiplier)
        .Field("Coda", &CometParticles::Coda)
        .Field("target", &CometParticles::target)
        .Method("Activate", &CometParticles::Activate)
        .Method("Deactivate", &CometParticles::Deactivate);
}

}  // namespace Lumivarra
