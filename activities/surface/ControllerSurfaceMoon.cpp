/*
 * Toggles a lander's engine on evSurfaceMoonLEM, with isOn choosing between starting and stopping
 * three particle systems and a sound. The class derives from ControllerSurface directly, so
 * OnSurfaceEvent has no isActive check and flips the state each time it is called.
 */
#include "activities/surface/ControllerSurfaceMoon.h"

#include "engine/audio/AudioSource.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "framework/EventBase.h"

namespace Lumivarra {

using Kavro::Framework::EventBase;

const EventBase* ControllerSurfaceMoon::SurfaceEvent() const { return &EventBase::evSurfaceMoonLEM; }

void ControllerSurfaceMoon::OnSurfaceEvent() {
    // The first event finds isOn false and starts the four effects, the next one stops them. A new
    // engine effect needs a line in both branches, or it would not follow the toggle.
    if (isOn) {
        StopParticles(Reattore, "Reattore");
        StopParticles(Smoke, "Smoke");
        StopParticles(SmokeSoft, "SmokeSoft");
        StopSound(LemAudio, "LemAudio");
        isOn = false;
    } else {
        PlayParticles(Reattore, "Reattore");
        PlayParticles(Smoke, "Smoke");
        PlayParticles(SmokeSoft, "SmokeSoft");
        PlaySound(LemAudio, "LemAudio");
        isOn = true;
    }
}

std::vector<const EventBase*> ControllerSurfaceMoon::OtherEvents() const { return {&EventBase::evBackToPrevious}; }

void ControllerSurfaceMoon::OnOtherEvent(const EventBase* e) {
    if (e->Equals(&EventBase::evBackToPrevious)) StopSound(LemAudio, "LemAudio");
}

ENGINE_COMPONENT(ControllerSurfaceMoon) {
    t.Base<ControllerSurface>()
        .Field("Reattore", &ControllerSurfaceMoon::Reattore)
        .Field("Smoke", &ControllerSurfaceMoon::Smoke)
        .Field("SmokeSoft", &ControllerSurfaceMoon::SmokeSoft)
        .Field("LemAudio", &ControllerSurfaceMoon::LemAudio);
}

}  // namespace Lumivarra
