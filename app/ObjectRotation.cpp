/*
 * Turns the object a little in each LateUpdate, scaled by frame time so that the turn per second
 * does not depend on the frame rate; UpdateSpeed replaces that rate outright.
 */
#include "app/ObjectRotation.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/ComponentRegistry.h"

namespace Lumivarra {

void ObjectRotation::LateUpdate() {
    GetTransform()->Rotate(Engine::Vec3(0.0f, -planetSpeedRotation * Engine::Time::DeltaTime(), 0.0f));
}

void ObjectRotation::UpdateSpeed(float value) { planetSpeedRotation = value; }

ENGINE_COMPONENT(ObjectRotation) {
    t.Base<Kavro::Framework::KavroBehaviour>()
        .Field("planetSpeedRotation", &ObjectRotation::planetSpeedRotation)
        .Method("UpdateSpeed", &ObjectRotation::UpdateSpeed);
}

}  // namespace Lumivarra
