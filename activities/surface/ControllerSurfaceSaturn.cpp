/*
 * Drives the rotation speed of two ObjectRotation bands through the ramps of
 * ControllerSurfaceTimed. RunEffect sets a slow starting speed, then starts an up and a down
 * routine for each band; the four run side by side, kept in order only by their own delays.
 */
#include "activities/surface/ControllerSurfaceSaturn.h"

#include "app/ObjectRotation.h"
#include "engine/reflect/ComponentRegistry.h"
#include "framework/EventBase.h"

namespace Lumivarra {

using Kavro::Framework::EventBase;

ControllerSurfaceSaturn::ControllerSurfaceSaturn() { ReactivationButtonTime = 14.0f; }

const EventBase* ControllerSurfaceSaturn::SurfaceEvent() const { return &EventBase::evSurfaceSaturnRing; }

void ControllerSurfaceSaturn::RunEffect() {
    // With RotationSpeed at -12 the bands start at -0.48, and the first ramp step takes them to
    // -0.96 at 0.5 s. The factors are positive, so the sign of RotationSpeed is kept.
    SetBandSpeed(ObjectRotationScript, "ObjectRotationScript", RotationSpeed * 0.04f);
    SetBandSpeed(ObjectRotationScript2, "ObjectRotationScript2", RotationSpeed * 0.04f);
    StartRoutine(TurnOnSpeedAsteroids());
    StartRoutine(TurnOnSpeedAsteroids2());
    StartRoutine(TurnOffSpeedAsteroids());
    StartRoutine(TurnOffSpeedAsteroids2());
}

// The ramps get the address of RotationSpeed and read it at each step, so a change made midway
// shows from the next step on. The controller must therefore outlive the routines.
Engine::Routine ControllerSurfaceSaturn::TurnOnSpeedAsteroids() { return RampUp(ObjectRotationScript, &RotationSpeed); }
Engine::Routine ControllerSurfaceSaturn::TurnOnSpeedAsteroids2() { return RampUp(ObjectRotationScript2, &RotationSpeed); }
Engine::Routine ControllerSurfaceSaturn::TurnOffSpeedAsteroids() { return RampDown(ObjectRotationScript, &RotationSpeed); }
Engine::Routine ControllerSurfaceSaturn::TurnOffSpeedAsteroids2() { return RampDown(ObjectRotationScript2, &RotationSpeed); }

ENGINE_COMPONENT(ControllerSurfaceSaturn) {
    t.Base<ControllerSurfaceTimed>()
        .Field("ObjectRotationScript", &ControllerSurfaceSaturn::ObjectRotationScript)
        .Field("ObjectRotationScript2", &ControllerSurfaceSaturn::ObjectRotationScript2)
        .Field("RotationSpeed", &ControllerSurfaceSaturn::RotationSpeed);
}

}  // namespace Lumivarra
