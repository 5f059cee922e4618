/*
 * Switches one scene object on and off from two bus events. Register and Unregister subscribe and
 * unsubscribe the same pair, and OnEvent acts on whichever arrives; a listener added in one must
 * be removed in the other.
 */
#include "ui/DisablingPanel.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/ComponentRegistry.h"
#include "framework/EventBase.h"

namespace Kavro::Framework {

void DisablingPanel::Register() {
    KavroBehaviour::Register();
    if (EventManager* bus = EventManager::Instance()) {
        bus->AddListener(&EventBase::evStartInfoTransition, this);
        bus->AddListener(&EventBase::evEndInfoTransition, this);
    }
}

void DisablingPanel::Unregister() {
    KavroBehaviour::Unregister();
    if (EventManager* bus = EventManager::Instance()) {
        bus->RemoveListener(&EventBase::evStartInfoTransition, this);
        bus->RemoveListener(&EventBase::evEndInfoTransition, this);
    }
}

void DisablingPanel::OnEvent(const EventBase* Event_Type, const std::string&, Engine::Component*, const EventParam&) {
    // The reference is weak, so a panel that was destroyed or never set leaves both events without
    // effect.
    Engine::GameObject* panel = Panel.Get();
    if (!panel) return;
    if (Event_Type->Equals(&EventBase::evStartInfoTransition)) panel->SetActive(true);
    else if (Event_Type->Equals(&EventBase::evEndInfoTransition)) panel->SetActive(false);
}

ENGINE_COMPONENT(DisablingPanel) { t.Base<KavroBehaviour>().Field("Panel", &DisablingPanel::Panel); }

}  // namespace Kavro::Framework
