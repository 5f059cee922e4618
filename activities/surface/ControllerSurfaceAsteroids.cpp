/*
 * Supplies the asteroid scene's event and its effect, a change in the rotation speed of a band.
 * RunEffect sets a starting speed, then starts the ramp-up and ramp-down routines together.
 */
#include "activities/surface/ControllerSurfaceAsteroids.h"

#include "app/ObjectRotation.h"
#include "engine/reflect/ComponentRegistry.h"
#include "framework/EventBase.h"

namespace Lumivarra {

using Kavro::Framework::EventBase;

// An inherited member cannot go in the initializer list, so the body assigns it.
ControllerSurfaceAsteroids::ControllerSurfaceAsteroids() { ReactivationButtonTime = 14.0f; }

const EventBase* ControllerSurfaceAsteroids::SurfaceEvent() const { return &EventBase::evSurfaceAsteroidsMoving; }

void ControllerSurfaceAsteroids::RunEffect() {
    // The starting speed is a small fraction of the configured one: a RotationSpeed of 50 gives 2.
    SetBandSpeed(ObjectRotationScript, "ObjectRotationScript", RotationSpeed * 0.04f);
    // Without the rotation script neither ramp is started.
    if (Missing(ObjectRotationScript.Get(), "ObjectRotationScript")) return;
    StartRoutine(IncreaseRotationSpeed());
    StartRoutine(DecreaseRotationSpeed());
}

Engine::Routine ControllerSurfaceAsteroids::IncreaseRotationSpeed() { return RampUp(ObjectRotationScript, &RotationSpeed); }
Engine::Routine ControllerSurfaceAsteroids::DecreaseRotationSpeed() { return RampDown(ObjectRotationScript, &RotationSpeed); }

ENGINE_COMPONENT(ControllerSurfaceAsteroids) {
    t.Base<ControllerSurfaceTimed>()
        .Field("ObjectRotationScript", &ControllerSurfaceAsteroids::ObjectRotationScript)
        .Field("RotationSpeed", &ControllerSurfaceAsteroids::RotationSpeed);
}

}  // namespace Lumivarra
