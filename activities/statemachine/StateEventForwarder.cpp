/*
 * Relays bus events to the StateController on the same object. Awake turns the configured names
 * into event pointers, Register subscribes to those, and OnEvent passes each call on with its
 * arguments unchanged. Awake must therefore run before Register, or there is nothing to subscribe.
 */
#include "activities/statemachine/StateEventForwarder.h"

#include "activities/statemachine/StateController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/ComponentRegistry.h"
#include "framework/EventBase.h"

namespace StatePattern {

using Kavro::Framework::EventBase;
using Kavro::Framework::EventManager;

void StateEventForwarder::Awake() {
    KavroBehaviour::Awake();
    driver_ = GetGameObject()->GetComponent<StateController>();
    if (!driver_) Engine::Log::Warning("StateEventForwarder on '" + GetGameObject()->GetName() + "': no StateController");
    // Starting from an empty list keeps a repeated Awake from storing events twice.
    resolved_.clear();
    for (const std::string& name : Events) {
        if (const EventBase* e = EventBase::FromName(name)) resolved_.push_back(e);
        else Engine::Log::Warning("StateEventForwarder on '" + GetGameObject()->GetName() + "': no event named '" + name + "'");
    }
}

void StateEventForwarder::Register() {
    KavroBehaviour::Register();
    // Without a bus the subscription is skipped and not retried here.
    if (EventManager* bus = EventManager::Instance())
        for (const EventBase* e : resolved_) bus->AddListener(e, this);
}

void StateEventForwarder::Unregister() {
    KavroBehaviour::Unregister();
    if (EventManager* bus = EventManager::Instance()) bus->RemoveListener(this);
}

void StateEventForwarder::OnEvent(const EventBase* Event_Type, const std::string& Tag, Engine::Component* Sender,
                                  const Kavro::Framework::EventParam& Param) {
    // The weak reference is checked on each event, so events arriving once the driver is gone are
    // dropped.
    if (StateController* d = driver_.Get()) d->OnEvent(Event_Type, Tag, Sender, Param);
}

ENGINE_COMPONENT(StateEventForwarder) { t.Base<Kavro::Framework::KavroBehaviour>().Field("Events", &StateEventForwarder::Events); }

}  // namespace StatePattern
