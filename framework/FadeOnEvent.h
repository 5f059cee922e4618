#pragma once
// FadeOnEvent: scene data that changes scene by fade when a catalogue event
// is posted: on EventName it calls PersistentCanvas::TransitionIn(SceneName,
// PanelColor, Previous). For scenes whose only job on an event is a fade
// (information pages, test scenes) and for scripted runs ("post EVENT").
// The event name is resolved with EventBase::FromName at the first frame; an
// unknown name is logged and the component stays idle.
#include <string>

#include "engine/core/Math.h"
#include "framework/EventManager.h"
#include "framework/KavroBehaviour.h"

namespace Kavro::Framework {

// A fade to a scene on one event (see the header comment).
class FadeOnEvent : public KavroBehaviour, public EventManager::IListener {
public:
    // Scene data.
    std::string EventName;
    std::string SceneName;
    Engine::Color PanelColor{0, 0, 0, 0};
    bool Previous = false;

    void Register() override;
    void Unregister() override;
    void OnEvent(const EventBase* Event_Type, const std::string& Tag, Engine::Component* Sender,
                 const EventParam& Param) override;

private:
    const EventBase* event_ = nullptr;
};

}  // namespace Kavro::Framework
