/*
 * Answers evSurfaceJupiterVortex with the inherited button cycle alone; as GuardsRepress is false,
 * an event that comes during the 14 s wait starts a further timer.
 */
#include "activities/surface/ControllerSurfaceJupiter.h"

#include "engine/reflect/ComponentRegistry.h"
#include "framework/EventBase.h"

namespace Lumivarra {

using Kavro::Framework::EventBase;

ControllerSurfaceJupiter::ControllerSurfaceJupiter() { ReactivationButtonTime = 14.0f; }

const EventBase* ControllerSurfaceJupiter::SurfaceEvent() const { return &EventBase::evSurfaceJupiterVortex; }

// Nothing but the button timer.
void ControllerSurfaceJupiter::RunEffect() {}

ENGINE_COMPONENT(ControllerSurfaceJupiter) {
    t.Base<ControllerSurfaceTimed>();
}

}  // namespace Lumivarra
