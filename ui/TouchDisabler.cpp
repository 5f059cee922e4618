/*
 * Switches touch off and on for a listed set of objects as panel events arrive. Register and
 * Unregister add and remove the same two listeners, and OnEvent turns the event into one flag for
 * the whole list.
 */
#include "ui/TouchDisabler.h"

#include "engine/reflect/ComponentRegistry.h"
#include "framework/EventBase.h"
#include "input/TouchObject2D.h"

namespace Kavro::Framework {

void TouchDisabler::Register() {
    KavroBehaviour::Register();
    if (EventManager* bus = EventManager::Instance()) {
        bus->AddListener(&EventBase::evShowPanel, this);
        bus->AddListener(&EventBase::evHidePanel, this);
    }
}

void TouchDisabler::Unregister() {
    KavroBehaviour::Unregister();
    if (EventManager* bus = EventManager::Instance()) {
        bus->RemoveListener(&EventBase::evShowPanel, this);
        bus->RemoveListener(&EventBase::evHidePanel, this);
    }
}

void TouchDisabler::OnEvent(const EventBase* Event_Type, const std::string&, Engine::Component*, const EventParam&) {
    bool disable;
    if (Event_Type->Equals(&EventBase::evShowPanel)) disable = true;
    else if (Event_Type->Equals(&EventBase::evHidePanel)) disable = false;
    else return;
    // The flag is set, not counted: after two evShowPanel events a single evHidePanel enables
    // touch again.
    for (auto& touchable : ToDisable)
        if (TouchObject2D* t = touchable.Get()) t->DisableTouch = disable;
}

ENGINE_COMPONENT(TouchDisabler) { t.Base<KavroBehaviour>().Field("ToDisable", &TouchDisabler::ToDisable); }

}  // namespace Kavro::Framework
