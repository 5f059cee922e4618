#pragma once
// ActivateOnEvent: scene data that switches objects on (or off) when a
// catalogue event is posted, so that a scene can reveal a panel at the right
// moment without code (the quiz's score panel at evShowQuizScore). The event
// name is resolved at creation; an unknown name is logged and the component
// stays idle. Put it on an object that stays active.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "framework/EventManager.h"
#include "framework/KavroBehaviour.h"

namespace Engine {
class GameObject;
}

namespace Lumivarra {

// Objects switched on an event (see the header comment).
class ActivateOnEvent : public Kavro::Framework::KavroBehaviour, public Kavro::Framework::EventManager::IListener {
public:
    std::string EventName;
    std::vector<Engine::WeakRef<Engine::GameObject>> Targets;
    bool Active = true;  // what the targets become

    void Awake() override;
    void Register() override;
    void Unregister() override;
    void OnEvent(const Kavro::Framework::EventBase* Event_Type, const std::string& Tag, Engine::Component* Sender,
                 const Kavro::Framework::EventParam& Param) override;

private:
    const Kavro::Framework::EventBase* event_ = nullptr;
};

}  // namespace Lumivarra
