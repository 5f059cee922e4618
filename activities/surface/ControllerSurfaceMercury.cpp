/*
 * Splits the scene's reaction over two events: evSurfaceMercuryCrater runs only the inherited
 * button cycle, and evMercuryEndRock sets off the sound and particles of the impact.
 */
#include "activities/surface/ControllerSurfaceMercury.h"

#include "engine/render/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/reflect/ComponentRegistry.h"
#include "framework/EventBase.h"

namespace Lumivarra {

using Kavro::Framework::EventBase;

ControllerSurfaceMercury::ControllerSurfaceMercury() { ReactivationButtonTime = 14.0f; }

const EventBase* ControllerSurfaceMercury::SurfaceEvent() const { return &EventBase::evSurfaceMercuryCrater; }

// Nothing but the button timer.
void ControllerSurfaceMercury::RunEffect() {}

std::vector<const EventBase*> ControllerSurfaceMercury::OtherEvents() const {
    // OnOtherEvent has a branch for each event in this list; an event added here needs a branch
    // there to have an effect.
    return {&EventBase::evMercuryEndRock, &EventBase::evBackToPrevious};
}

void ControllerSurfaceMercury::OnOtherEvent(const EventBase* e) {
    if (e->Equals(&EventBase::evMercuryEndRock)) {
        PlaySound(Impact, "Impact");
        // Both delays count from evMercuryEndRock, so Smoke follows ShockWave by 0.1 s.
        PlayParticles(ShockWave, "ShockWave", 0.1f);
        PlayParticles(Smoke, "Smoke", 0.2f);
    } else if (e->Equals(&EventBase::evBackToPrevious)) {
        StopSound(Impact, "Impact");
    }
}

ENGINE_COMPONENT(ControllerSurfaceMercury) {
    t.Base<ControllerSurfaceTimed>()
        .Field("Impact", &ControllerSurfaceMercury::Impact)
        .Field("ShockWave", &ControllerSurfaceMercury::ShockWave)
        .Field("Smoke", &ControllerSurfaceMercury::Smoke);
}

}  // namespace Lumivarra
