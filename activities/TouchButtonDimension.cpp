/*
 * Posts one configurable event when a touch begins on the object.
 */
#include "activities/TouchButtonDimension.h"

#include "engine/core/Log.h"
#include "engine/reflect/ComponentRegistry.h"
#include "framework/EventBase.h"
#include "framework/EventManager.h"

namespace Lumivarra {

using Kavro::Framework::EventBase;

void TouchButtonDimension::Start() {
    TouchObject2D::Start();
    // The name is looked up only here, so changing EventPressed later has no effect. An unknown
    // name leaves the pointer null, and touches then post nothing.
    eventPressed = EventBase::FromName(EventPressed);
    if (!eventPressed) Engine::Log::Warning("TouchButtonDimension: unknown event \"" + EventPressed + "\"");
}

bool TouchButtonDimension::TouchBegan(Kavro::Framework::MyTouch t) {
    if (isTouchInsideWithRay(t) && eventPressed)
        if (auto* bus = Kavro::Framework::EventManager::Instance()) bus->PostNotification(eventPressed);
    return false;
}

ENGINE_COMPONENT(TouchButtonDimension) {
    t.Base<Kavro::Framework::TouchObject2D>().Field("EventPressed", &TouchButtonDimension::EventPressed);
}

}  // namespace Lumivarra
