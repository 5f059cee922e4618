/*
 * Plays one timeline on evSurfaceVenusThunder, with a button cycle of 6 s by default.
 */
#include "activities/surface/ControllerSurfaceVenus.h"

#include "engine/anim/PlayableDirector.h"
#include "engine/reflect/ComponentRegistry.h"
#include "framework/EventBase.h"

namespace Lumivarra {

using Kavro::Framework::EventBase;

ControllerSurfaceVenus::ControllerSurfaceVenus() { ReactivationButtonTime = 6.0f; }

const EventBase* ControllerSurfaceVenus::SurfaceEvent() const { return &EventBase::evSurfaceVenusThunder; }

void ControllerSurfaceVenus::RunEffect() {
    Engine::PlayableDirector* d = Thunder.Get();
    // Missing tests the pointer, so Play is reached only with a director present; the button cycle
    // goes on either way.
    if (!Missing(d, "Thunder")) d->Play();
}

ENGINE_COMPONENT(ControllerSurfaceVenus) {
    t.Base<ControllerSurfaceTimed>()
        .Field("Thunder", &ControllerSurfaceVenus::Thunder);
}

}  // namespace Lumivarra
