#pragma once
// TouchObject: a tap button. A touch that begins on it posts the event named
// EventPressed (and plays the object's audio source, if any); it never
// accepts the touch, so it never blocks lower priorities and gets no later
// phases. It starts locked and is unlocked by evStartIntro (after 2 seconds)
// or evDirectIntro.
#include <string>

#include "engine/core/Object.h"
#include "framework/EventManager.h"
#include "input/TouchObject2D.h"

namespace Engine {
class AudioSource;
}

namespace Kavro::Framework {

class EventBase;

// Tap button that posts a named event (see the header comment).
class TouchObject : public TouchObject2D, public EventManager::IListener {
public:
    // Scene data: the name of the event to post.
    std::string EventPressed;
    // While true the object ignores touches.
    bool LockTouch = true;
    // Run time: the event named EventPressed (null if unknown) and the
    // object's audio source (may be absent), found at the first frame.
    const EventBase* buttonPressed = nullptr;
    Engine::WeakRef<Engine::AudioSource> source;

    // Seconds after evStartIntro before the button reacts.
    static constexpr float UNLOCK_DELAY = 2.0f;

    TouchObject() = default;

    void Start() override;
    void Register() override;
    void Unregister() override;
    // Posts the event when the touch hits the object; always returns false.
    bool TouchBegan(MyTouch t) override;
    void OnEvent(const EventBase* Event_Type, const std::string& Tag, Engine::Component* Sender,
                 const EventParam& Param) override;
};

}  // namespace Kavro::Framework
