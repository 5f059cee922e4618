/*
 * Holds the camera on the -z side of its target with a fixed orientation. It works in LateUpdate,
 * so it uses the position the target reached in this frame's Update.
 */
#include "app/RotationAroundPlanet.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/reflect/ComponentRegistry.h"

namespace Lumivarra {

void RotationAroundPlanet::LateUpdate() {
    Engine::Transform* t = target.Get();
    if (!t) return;
    // The limit applies only to the placement: distance 3 with minZoom 4.6 places the camera 4.6
    // away, while the field stays 3.
    const float d = std::max(distance, minZoom);
    GetTransform()->SetPosition(t->GetPosition() + Engine::Vec3(0.0f, 0.0f, -d));
    GetTransform()->SetEulerAngles(Engine::Vec3(0.0f));
}

ENGINE_COMPONENT(RotationAroundPlanet) {
    t.Base<Kavro::Framework::KavroBehaviour>()
        .Field("distance", &RotationAroundPlanet::distance)
        .Field("zoomSensitivity", &RotationAroundPlanet::zoomSensitivity)
        .Field("minZoom", &RotationAroundPlanet::minZoom)
        .Field("defaultFieldOfView", &RotationAroundPlanet::defaultFieldOfView);
}

}  // namespace Lumivarra
