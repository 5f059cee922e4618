/*
 * Each LateUpdate adds random amounts to three stored angles and blends the object's rotation part
 * of the way to the orientation they describe. The growth is per frame, whereas the blend is
 * scaled by frame time.
 */
#include "app/ObjectRotationAndMovement.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/ComponentRegistry.h"

namespace Lumivarra {

void ObjectRotationAndMovement::LateUpdate() {
    const float growth = Rotation_Speed * Rotation_Friction;
    x += Engine::Random::Value() * growth;
    y += Engine::Random::Value() * growth;
    z += Engine::Random::Value() * growth;
    const Engine::Quat target = Engine::QuatFromEuler(Engine::Vec3(x, y, z));
    Engine::Transform* tf = GetTransform();
    Engine::Quat from = tf->GetRotation();
    // The shorter way round, then a normalised linear blend.
    Engine::Quat to = glm::dot(from, target) < 0.0f ? -target : target;
    // The clamp keeps a long frame from overshooting the target: 0.5 s at smoothness 4 gives 2,
    // cut to 1.
    const float k = Engine::Mathf::Clamp01(Engine::Time::DeltaTime() * Rotation_Smoothness);
    Engine::Quat blended(from.w + (to.w - from.w) * k, from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k,
                         from.z + (to.z - from.z) * k);
    // Blending component by component shortens the quaternion, so its unit length is restored
    // here.
    tf->SetRotation(glm::normalize(blended));
}

ENGINE_COMPONENT(ObjectRotationAndMovement) {
    t.Base<Kavro::Framework::KavroBehaviour>()
        .Field("Rotation_Speed", &ObjectRotationAndMovement::Rotation_Speed)
        .Field("Rotation_Friction", &ObjectRotationAndMovement::Rotation_Friction)
        .Field("Rotation_Smoothness", &ObjectRotationAndMovement::Rotation_Smoothness);
}

}  // namespace Lumivarra
