/*
 * Resolves the scene-data name to an event once, at Start, and posts that cached event on each
 * Throw(); a Throw() that runs before Start finds no event and ends in the warning.
 */
#include "framework/EventThrower.h"

#include "engine/reflect/ComponentRegistry.h"
#include "framework/DLog.h"
#include "framework/EventBase.h"
#include "framework/EventManager.h"

namespace Kavro::Framework {

void EventThrower::Start() {
    KavroBehaviour::Start();
    eventBase = EventBase::FromName(Event);
}

void EventThrower::Throw() {
    if (!eventBase) {
        DLog::warning("EventThrower: evento sconosciuto \"" + Event + "\"", this);
        return;
    }
    if (EventManager* bus = EventManager::Instance()) bus->PostNotification(eventBase, "", nullptr, {});
}

ENGINE_COMPONENT(EventThrower) {
    t.Base<KavroBehaviour>().Field("Event", &EventThrower::Event).Method("Throw", &EventThrower::Throw);
}

}  // namespace Kavro::Framework
