/*
 * Plays rain particles and a rain sound some seconds after evSurfaceEarthRain, and stops the sound
 * when evBackToPrevious arrives.
 */
#include "activities/surface/ControllerSurfaceEarth.h"

#include "engine/render/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/reflect/ComponentRegistry.h"
#include "framework/EventBase.h"

namespace Lumivarra {

using Kavro::Framework::EventBase;

ControllerSurfaceEarth::ControllerSurfaceEarth() { ReactivationButtonTime = 16.0f; }

const EventBase* ControllerSurfaceEarth::SurfaceEvent() const { return &EventBase::evSurfaceEarthRain; }

void ControllerSurfaceEarth::RunEffect() {
    PlayParticles(Rain, "Rain", 3.5f);
    PlaySound(RainSound, "RainSound", 5.0f);
    // The base has already set isActive, so only the hiding is late: the button goes at 0.5 s and
    // ReactiveButton brings it back at 16 s. ReactivationButtonTime must stay above 0.5, or this
    // routine would finish last and leave the button hidden.
    StartRoutine(DisableButton(0.5f));
}

std::vector<const EventBase*> ControllerSurfaceEarth::OtherEvents() const {
    return {&EventBase::evBackToPrevious};
}

void ControllerSurfaceEarth::OnOtherEvent(const EventBase* e) {
    if (e->Equals(&EventBase::evBackToPrevious)) StopSound(RainSound, "RainSound");
}

ENGINE_COMPONENT(ControllerSurfaceEarth) {
    t.Base<ControllerSurfaceTimed>()
        .Field("Rain", &ControllerSurfaceEarth::Rain)
        .Field("RainSound", &ControllerSurfaceEarth::RainSound);
}

}  // namespace Lumivarra
