#pragma once
// ControllerSurfaceSaturn: the controller of "Surface_Scene_Saturn". On "evSurfaceSaturnRing" both bands
// of ring debris drop to 0.04 x RotationSpeed, ramp up to full speed at 4 s,
// hold it to 8.5 s and ramp down to a standstill at 12 s.
#include "activities/surface/ControllerSurfaceTimed.h"
#include "app/ObjectRotation.h"

namespace Lumivarra {

// The Saturn surface controller (see the header comment).
class ControllerSurfaceSaturn : public ControllerSurfaceTimed {
public:
    Engine::WeakRef<ObjectRotation> ObjectRotationScript;
    Engine::WeakRef<ObjectRotation> ObjectRotationScript2;
    float RotationSpeed = -12.0f;
    ControllerSurfaceSaturn();
    const Kavro::Framework::EventBase* SurfaceEvent() const override;
    Engine::Routine TurnOnSpeedAsteroids();
    Engine::Routine TurnOnSpeedAsteroids2();
    Engine::Routine TurnOffSpeedAsteroids();
    Engine::Routine TurnOffSpeedAsteroids2();
protected:
    bool GuardsRepress() const override { return false; }
    void RunEffect() override;
};

}  // namespace Lumivarra
