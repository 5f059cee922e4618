/*
 * Listens for evSurfaceCometRosetta and adds no effect of its own, so the inherited event handling
 * just hides the button and shows it again, 14 seconds later by default.
 */
#include "activities/surface/ControllerSurfaceComet.h"

#include "engine/reflect/ComponentRegistry.h"
#include "framework/EventBase.h"

namespace Lumivarra {

using Kavro::Framework::EventBase;

ControllerSurfaceComet::ControllerSurfaceComet() { ReactivationButtonTime = 14.0f; }

const EventBase* ControllerSurfaceComet::SurfaceEvent() const { return &EventBase::evSurfaceCometRosetta; }

// Nothing but the button timer.
void ControllerSurfaceComet::RunEffect() {}

ENGINE_COMPONENT(ControllerSurfaceComet) {
    t.Base<ControllerSurfaceTimed>();
}

}  // namespace Lumivarra
