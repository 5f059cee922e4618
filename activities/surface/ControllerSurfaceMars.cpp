/*
 * Plays two beeps on evSurfaceMarsRover, the second one after a delay.
 */
#include "activities/surface/ControllerSurfaceMars.h"

#include "engine/audio/AudioSource.h"
#include "engine/reflect/ComponentRegistry.h"
#include "framework/EventBase.h"

namespace Lumivarra {

using Kavro::Framework::EventBase;

ControllerSurfaceMars::ControllerSurfaceMars() { ReactivationButtonTime = 14.0f; }

const EventBase* ControllerSurfaceMars::SurfaceEvent() const { return &EventBase::evSurfaceMarsRover; }

void ControllerSurfaceMars::RunEffect() {
    PlaySound(FirstBeep, "FirstBeep");
    // The delay counts from the event, not from the end of FirstBeep. At 6.8 s it falls inside the
    // default 14 s in which isActive blocks another event.
    PlaySound(SecondBeep, "SecondBeep", 6.8f);
}

ENGINE_COMPONENT(ControllerSurfaceMars) {
    t.Base<ControllerSurfaceTimed>()
        .Field("FirstBeep", &ControllerSurfaceMars::FirstBeep)
        .Field("SecondBeep", &ControllerSurfaceMars::SecondBeep);
}

}  // namespace Lumivarra
