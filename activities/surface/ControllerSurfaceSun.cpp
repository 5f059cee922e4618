/*
 * Plays two particle bursts and two explosion sounds on evSurfaceSunCME.
 */
#include "activities/surface/ControllerSurfaceSun.h"

#include "engine/render/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/reflect/ComponentRegistry.h"
#include "framework/EventBase.h"

namespace Lumivarra {

using Kavro::Framework::EventBase;

ControllerSurfaceSun::ControllerSurfaceSun() { ReactivationButtonTime = 14.0f; }

const EventBase* ControllerSurfaceSun::SurfaceEvent() const { return &EventBase::evSurfaceSunCME; }

void ControllerSurfaceSun::RunEffect() {
    PlayParticles(Vicino, "Vicino");
    PlaySound(Explosion1, "Explosion1");
    PlayParticles(Lontano, "Lontano");
    // Only this sound is delayed; both bursts start together with Explosion1. isActive stays set
    // until the button timer ends, so with the default 14 s a new event cannot overlap the 1.5 s
    // delay.
    PlaySound(Explosion2, "Explosion2", 1.5f);
}

ENGINE_COMPONENT(ControllerSurfaceSun) {
    t.Base<ControllerSurfaceTimed>()
        .Field("Vicino", &ControllerSurfaceSun::Vicino)
        .Field("Lontano", &ControllerSurfaceSun::Lontano)
        .Field("Explosion1", &ControllerSurfaceSun::Explosion1)
        .Field("Explosion2", &ControllerSurfaceSun::Explosion2);
}

}  // namespace Lumivarra
