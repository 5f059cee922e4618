/*
 * Turns the object towards Target each frame, along the line between their two positions. With no
 * target, or with one that is gone, the rotation stays as it last was.
 */
#include "app/LookAtTarget.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/ComponentRegistry.h"

namespace Lumivarra {

void LookAtTarget::Update() {
    const Engine::GameObject* target = Target.Get();
    if (!target) return;
    Engine::Transform* tf = GetTransform();
    const Engine::Vec3 forward = target->GetTransform()->GetPosition() - tf->GetPosition();
    // On the target itself there is no direction to face.
    if (glm::length(forward) < 1e-6f) return;
    tf->SetRotation(Engine::QuatLookRotation(forward, Engine::Vec3(0, 1, 0)));
}

ENGINE_COMPONENT(LookAtTarget) { t.Base<Kavro::Framework::KavroBehaviour>().Field("Target", &LookAtTarget::Target); }

}  // namespace Lumivarra
