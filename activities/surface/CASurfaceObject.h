#pragma once
// CASurfaceObject: an animated object of a surface scene. On the event named
// EventPressed (while not active) it fires its Animator's "start_anim"
// trigger, "end_anim" LenghtAnimation seconds later, and becomes ready again
// after ReactivationButtonTime seconds; in between the event is ignored. An
// EventPressed that names no event leaves it unregistered (logged once).
#include <string>

#include "engine/core/Object.h"
#include "framework/EventManager.h"
#include "framework/KavroBehaviour.h"

namespace Engine {
class Animator;
}

namespace Lumivarra {

// Surface animated object (see the header comment).
class CASurfaceObject : public Kavro::Framework::KavroBehaviour, public Kavro::Framework::EventManager::IListener {
public:
    std::string EventPressed;
    float LenghtAnimation = 9.0f;
    float ReactivationButtonTime = 14.0f;
    const Kavro::Framework::EventBase* buttonPressed = nullptr;
    bool isActive = false;

    void Start() override;
    void Register() override;
    void Unregister() override;
    void OnEvent(const Kavro::Framework::EventBase* Event_Type, const std::string& Tag, Engine::Component* Sender,
                 const Kavro::Framework::EventParam& Param) override;
    // Fires "end_anim": back to the idle animation.
    void PlayIdleAnimation();
    // Ready for the next event.
    void ReactiveButton();

private:
    void Trigger(const char* name);
    Engine::WeakRef<Engine::Animator> animator_;
};

}  // namespace Lumivarra
