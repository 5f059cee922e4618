#pragma once
// StateEventForwarder: subscribes, from its first frame until it is
// disabled, to the bus events named in Events and hands each one to the
// StateController on its own object (the driver subscribes to nothing
// itself). Unknown names are logged once at creation and skipped.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "framework/EventManager.h"
#include "framework/KavroBehaviour.h"

namespace StatePattern {

class StateController;

// Bus-to-driver relay (see the header comment).
class StateEventForwarder : public Kavro::Framework::KavroBehaviour, public Kavro::Framework::EventManager::IListener {
public:
    std::vector<std::string> Events;

    void Awake() override;
    void Register() override;
    void Unregister() override;
    void OnEvent(const Kavro::Framework::EventBase* Event_Type, const std::string& Tag, Engine::Component* Sender,
                 const Kavro::Framework::EventParam& Param) override;

private:
    std::vector<const Kavro::Framework::EventBase*> resolved_;
    Engine::WeakRef<StateController> driver_;
};

}  // namespace StatePattern
