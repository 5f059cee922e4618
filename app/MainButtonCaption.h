#pragma once
// MainButtonCaption: the caption under a main-scene button (a UI text group
// with a CanvasGroup on its own object). It fades in ShowDelay seconds after
// the buttons' intro starts (evStartIntro or evDirectIntro) and fades out
// when the buttons leave (evButtonDisappear).
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/EventManager.h"
#include "framework/KavroBehaviour.h"

namespace Engine {
class CanvasGroup;
}

namespace Lumivarra {

// A fading main-button caption (see the header comment).
class MainButtonCaption : public Kavro::Framework::KavroBehaviour, public Kavro::Framework::EventManager::IListener {
public:
    // Scene data: seconds from the intro event to the fade-in, and seconds
    // of each fade.
    float ShowDelay = 1.0f;
    float FadeTime = 0.35f;

    // Takes the CanvasGroup and hides it.
    void Awake() override;
    // Subscribes to evStartIntro, evDirectIntro and evButtonDisappear.
    void Register() override;
    void Unregister() override;
    void OnEvent(const Kavro::Framework::EventBase* Event_Type, const std::string& Tag, Engine::Component* Sender,
                 const Kavro::Framework::EventParam& Param) override;

    // The group's current opacity (0 without a group).
    float Alpha() const;

private:
    // Waits `delay` seconds, then moves the opacity to `target` over FadeTime.
    Engine::Routine FadeTo(float target, float delay);

    Engine::WeakRef<Engine::CanvasGroup> group;
    Engine::RoutineHandle fade_;
};

}  // namespace Lumivarra
