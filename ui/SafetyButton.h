#pragma once
// SafetyButton: a button that must be pressed twice to act. The first press
// arms it (animator int "buttonState" 2); a second press within 2 seconds of
// the first release (state 3) acts on its release: EventReleased and
// OnButtonReleased, unless the finger slid off (with
// ReleaseWithPointerOnMe). 2 seconds after a release that left it armed it
// goes back to sleep ("buttonState" 1); each release starts its own wait,
// and any wait that ends while the button is armed puts it to sleep.
// HideButton() / ShowButton() take it out of play ("buttonState" 4) and back.
// When its controller has a bool "PointerDown", it is true while a finger is
// down on the button (the pressed look, in the frame the finger lands).
// It receives the interface's pointer events itself; sounds play on its own
// audio source while the effects switch is on.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/PointerEvents.h"
#include "framework/KavroBehaviour.h"
#include "framework/Multicast.h"

namespace Engine {
class Animator;
class AudioClip;
class AudioSource;
class Image;
}  // namespace Engine

namespace Kavro::Framework {

class EventBase;

// The two-press button (see the header comment).
class SafetyButton : public KavroBehaviour,
                     public Engine::IPointerDownHandler,
                     public Engine::IPointerUpHandler,
                     public Engine::IPointerEnterHandler,
                     public Engine::IPointerExitHandler {
public:
    enum class SafetyButtonStates { sleep = 1, FirstTouch = 2, SecondTouch = 3, Hide = 4 };
    // A callback with one text argument (always passed empty).
    using PressedAction = Multicast<const std::string&>;

    static constexpr const char* ButtonStateID = "buttonState";
    // Optional bool of the controller: a finger is down on the button.
    static constexpr const char* PointerDownID = "PointerDown";
    // Seconds an armed button waits for its second press.
    static constexpr float ArmedSeconds = 2.0f;

    // Set by the owner; none by default. Scene data may name them instead
    // (resolved at creation when the name is not empty).
    const EventBase* EventPressed = nullptr;
    const EventBase* EventReleased = nullptr;
    std::string EventPressedName;
    std::string EventReleasedName;
    bool ReleaseWithPointerOnMe = true;
    std::string LocalizationKey;
    std::shared_ptr<Engine::AudioClip> AudioPressed;
    std::shared_ptr<Engine::AudioClip> AudioReleased;

    SafetyButtonStates internalState = SafetyButtonStates::sleep;
    bool IsPointerOnButton = false;
    // Found at creation / first frame (not owned).
    Engine::WeakRef<Engine::Animator> animator;
    Engine::WeakRef<Engine::AudioSource> source;
    Engine::WeakRef<Engine::Image> image;

    PressedAction OnButtonPressed;
    PressedAction OnButtonReleased;

    SafetyButton() = default;
    ~SafetyButton() override;

    void Awake() override;
    // First frame: registration, parts, state sleep.
    void Start() override;

    virtual void ButtonPressed();
    virtual void ButtonReleased();
    void PointerEnter();
    void PointerExit();
    void ThrowReleaseEvent();
    void HideButton();
    void ShowButton();
    // The image stops / starts receiving pointer hits.
    void StopInteraction();
    void StartInteraction();

    void OnPointerDown(const Engine::PointerEventData& eventData) override;
    void OnPointerUp(const Engine::PointerEventData& eventData) override;
    void OnPointerEnter(const Engine::PointerEventData& eventData) override;
    void OnPointerExit(const Engine::PointerEventData& eventData) override;

private:
    void SetState(SafetyButtonStates state);
    void ShowStateOnAnimator(SafetyButtonStates state);
    void SetPressedLook(bool pressed);
    Engine::Routine WaitForSecondTouch();
};

}  // namespace Kavro::Framework
