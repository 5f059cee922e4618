#pragma once
// CAMenuButtonInterface: an animated menu button driven by the bus through
// the animation controller on its own object: evStartIntro plays the intro
// (nothing here) and 1.4 s later sets the trigger "intro_to_idle";
// evButtonDisappear sets "idle_to_off".
#include <string>

#include "engine/core/Object.h"
#include "framework/EventManager.h"
#include "framework/KavroBehaviour.h"

namespace Engine {
class Animator;
}

namespace Lumivarra {

// Animated menu button (see the header comment).
class CAMenuButtonInterface : public Kavro::Framework::KavroBehaviour, public Kavro::Framework::EventManager::IListener {
public:
    static constexpr const char* TRIGGER_IDLE = "intro_to_idle";
    static constexpr const char* TRIGGER_OFF = "idle_to_off";
    static constexpr float IDLE_DELAY = 1.4f;

    void Start() override;
    // Subscribes, in order, to evStartIntro and evButtonDisappear.
    void Register() override;
    void Unregister() override;
    void OnEvent(const Kavro::Framework::EventBase* Event_Type, const std::string& Tag, Engine::Component* Sender,
                 const Kavro::Framework::EventParam& Param) override;

    virtual void PlayIntroAnimation();
    virtual void PlayIdleAnimation();
    virtual void PlayButtonTouchedAnimation();

protected:
    Engine::WeakRef<Engine::Animator> animator;
};

}  // namespace Lumivarra
