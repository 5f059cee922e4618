/*
 * Starts three particle systems together on evSurfaceNeptuneWind.
 */
#include "activities/surface/ControllerSurfaceNeptune.h"

#include "engine/render/ParticleSystem.h"
#include "engine/reflect/ComponentRegistry.h"
#include "framework/EventBase.h"

namespace Lumivarra {

using Kavro::Framework::EventBase;

ControllerSurfaceNeptune::ControllerSurfaceNeptune() { ReactivationButtonTime = 14.0f; }

const EventBase* ControllerSurfaceNeptune::SurfaceEvent() const { return &EventBase::evSurfaceNeptuneWind; }

// With GuardsRepress false, an event that arrives while the button is hidden starts all three
// again and adds another button timer. Nothing here stops the systems.
void ControllerSurfaceNeptune::RunEffect() {
    PlayParticles(Nubi1, "Nubi1");
    PlayParticles(Nubi2, "Nubi2");
    PlayParticles(Nubi3, "Nubi3");
}

ENGINE_COMPONENT(ControllerSurfaceNeptune) {
    t.Base<ControllerSurfaceTimed>()
        .Field("Nubi1", &ControllerSurfaceNeptune::Nubi1)
        .Field("Nubi2", &ControllerSurfaceNeptune::Nubi2)
        .Field("Nubi3", &ControllerSurfaceNeptune::Nubi3);
}

}  // namespace Lumivarra
