#pragma once
// CAMainButtonInterface: an animated element of the main scene (a main
// button or a hologram part) driven by the scene's events through the
// animation controller on its own object:
//   evStartIntro, evDirectIntro  PlayIntroAnim(): the variant's intro, then
//                                the idle trigger "intro_to_idle" 1.4 s later;
//   evButtonDisappear            the leave animation, only on the three main
//                                buttons (objects named "Esplora", "Masse",
//                                "Dimensioni"): all of them leave together.
// The base class plays no intro and leaves with the trigger "idle_to_off";
// CAExploreButton, CAMainButton and CAMainHologram vary that.
#include <string>

#include "engine/core/Object.h"
#include "framework/EventManager.h"
#include "framework/KavroBehaviour.h"

namespace Engine {
class Animator;
class AudioSource;
}  // namespace Engine

namespace Lumivarra {

// Animated main-scene element (see the header comment).
class CAMainButtonInterface : public Kavro::Framework::KavroBehaviour, public Kavro::Framework::EventManager::IListener {
public:
    // Animation triggers of every variant.
    static constexpr const char* TRIGGER_IDLE = "intro_to_idle";
    static constexpr const char* TRIGGER_OFF = "idle_to_off";
    // Seconds from the intro to the idle trigger.
    static constexpr float IDLE_DELAY = 1.4f;

    // Scene data: the element's audio source (kept for the scene's sounds).
    Engine::WeakRef<Engine::AudioSource> source;

    // First frame: registration, then takes the animator on its own object.
    void Start() override;
    // Subscribes, in order, to evStartIntro, evButtonDisappear, evDirectIntro.
    void Register() override;
    void Unregister() override;
    void OnEvent(const Kavro::Framework::EventBase* Event_Type, const std::string& Tag, Engine::Component* Sender,
                 const Kavro::Framework::EventParam& Param) override;

    // The variant's intro, then PlayIdleAnimation IDLE_DELAY seconds later.
    void PlayIntroAnim();
    // The variant's intro (the base: nothing).
    virtual void PlayIntroAnimation();
    // Sets the trigger "intro_to_idle".
    virtual void PlayIdleAnimation();
    // The leave animation (the base: trigger "idle_to_off").
    virtual void PlayButtonTouchedAnimation();

    // True for the object names of the three main buttons.
    static bool IsMainButtonName(const std::string& name);
    // The animator found at the first frame (null before it or when absent).
    Engine::Animator* GetAnimator() const;

protected:
    // Sets a trigger on the animator, if there is one.
    void Trigger(const char* name);

    Engine::WeakRef<Engine::Animator> animator;
};

}  // namespace Lumivarra
