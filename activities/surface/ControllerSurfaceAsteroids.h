#pragma once
// ControllerSurfaceAsteroids: the controller of "Surface_Scene_Asteroids". On "evSurfaceAsteroidsMoving" the
// belt's ObjectRotationScript drops to 0.04 x RotationSpeed, ramps up to full
// speed at 4 s and down to a standstill at 12 s. A second event restarts the
// ramps beside the running ones.
#include "activities/surface/ControllerSurfaceTimed.h"
#include "app/ObjectRotation.h"

namespace Lumivarra {

// The Asteroids surface controller (see the header comment).
class ControllerSurfaceAsteroids : public ControllerSurfaceTimed {
public:
    Engine::WeakRef<ObjectRotation> ObjectRotationScript;
    float RotationSpeed = 80.0f;
    ControllerSurfaceAsteroids();
    const Kavro::Framework::EventBase* SurfaceEvent() const override;
    Engine::Routine IncreaseRotationSpeed();
    Engine::Routine DecreaseRotationSpeed();
protected:
    bool GuardsRepress() const override { return false; }
    void RunEffect() override;
};

}  // namespace Lumivarra
