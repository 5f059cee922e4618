#pragma once
// RotationAroundPlanet: the orbiting inspection camera of the body text
// viewer (on the camera tagged "MainCamera"). After every frame's updates it
// places its camera `distance` world units in front of `target` (towards -z)
// looking at it; the viewer sets the distance, the zoom sensitivity and the
// nearest zoom per body. A developer tool: no product scene uses it.
#include "engine/core/Object.h"
#include "framework/KavroBehaviour.h"

namespace Engine {
class Transform;
}

namespace Lumivarra {

// The orbiting inspection camera (see the header comment).
class RotationAroundPlanet : public Kavro::Framework::KavroBehaviour {
public:
    Engine::WeakRef<Engine::Transform> target;
    float distance = 10.0f;          // world units from the target
    float zoomSensitivity = 0.1f;    // distance change per scroll step
    float minZoom = 1.0f;            // the nearest distance
    float defaultFieldOfView = 60.0f;

    void LateUpdate() override;
};

}  // namespace Lumivarra
