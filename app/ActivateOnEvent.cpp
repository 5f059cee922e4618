/*
 * Switches a list of game objects on or off when one event, chosen by name, arrives. Awake turns
 * EventName into event_, Register and Unregister add and remove this component as its listener,
 * and OnEvent applies Active to the targets. Awake has to run before Register, which skips the
 * subscription while event_ is null.
 */
#include "app/ActivateOnEvent.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/ComponentRegistry.h"
#include "framework/DLog.h"
#include "framework/EventBase.h"

namespace Lumivarra {

using Kavro::Framework::EventBase;

void ActivateOnEvent::Awake() {
    KavroBehaviour::Awake();
    event_ = EventBase::FromName(EventName);
    // An unknown name leaves event_ null; the component then stays idle, as the other methods test
    // for it.
    if (!event_) Kavro::Framework::DLog::warning("ActivateOnEvent: evento sconosciuto '" + EventName + "'", this);
}

void ActivateOnEvent::Register() {
    KavroBehaviour::Register();
    if (auto* bus = Kavro::Framework::EventManager::Instance(); bus && event_) bus->AddListener(event_, this);
}

void ActivateOnEvent::Unregister() {
    KavroBehaviour::Unregister();
    if (auto* bus = Kavro::Framework::EventManager::Instance(); bus && event_) bus->RemoveListener(event_, this);
}

void ActivateOnEvent::OnEvent(const EventBase* Event_Type, const std::string&, Engine::Component*,
                              const Kavro::Framework::EventParam&) {
    if (!event_ || !Event_Type->Equals(event_)) return;
    // Targets that no longer resolve are passed over, so one lost object does not keep the rest
    // from switching.
    for (auto& target : Targets)
        if (Engine::GameObject* go = target.Get()) go->SetActive(Active);
}

ENGINE_COMPONENT(ActivateOnEvent) {
    t.Base<Kavro::Framework::KavroBehaviour>()
        .Field("EventName", &ActivateOnEvent::EventName)
        .Field("Targets", &ActivateOnEvent::Targets)
        .Field("Active", &ActivateOnEvent::Active);
}

}  // namespace Lumivarra
