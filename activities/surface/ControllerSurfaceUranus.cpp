/*
 * Plays a freezing sound a little after evSurfaceUranusFreezing and stops it on evBackToPrevious.
 */
#include "activities/surface/ControllerSurfaceUranus.h"

#include "engine/audio/AudioSource.h"
#include "engine/reflect/ComponentRegistry.h"
#include "framework/EventBase.h"

namespace Lumivarra {

using Kavro::Framework::EventBase;

ControllerSurfaceUranus::ControllerSurfaceUranus() { ReactivationButtonTime = 14.0f; }

const EventBase* ControllerSurfaceUranus::SurfaceEvent() const { return &EventBase::evSurfaceUranusFreezing; }

void ControllerSurfaceUranus::RunEffect() {
    // GuardsRepress is false, so a further event during the button's wait asks for the sound
    // again, 2 s after that event.
    PlaySound(FreezingAudio, "FreezingAudio", 2.0f);
}

std::vector<const EventBase*> ControllerSurfaceUranus::OtherEvents() const {
    return {&EventBase::evBackToPrevious};
}

void ControllerSurfaceUranus::OnOtherEvent(const EventBase* e) {
    // The event is compared although OtherEvents lists just one, so a second event added there
    // would not stop the sound.
    if (e->Equals(&EventBase::evBackToPrevious)) StopSound(FreezingAudio, "FreezingAudio");
}

ENGINE_COMPONENT(ControllerSurfaceUranus) {
    t.Base<ControllerSurfaceTimed>()
        .Field("FreezingAudio", &ControllerSurfaceUranus::FreezingAudio);
}

}  // namespace Lumivarra
