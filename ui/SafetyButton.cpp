/*
 * Drives a two-press button as a small state machine held in internalState. Pointer events lead to
 * ButtonPressed, which moves the state forward, and ButtonReleased, which starts
 * WaitForSecondTouch and, from SecondTouch, also fires the release event. SetState keeps
 * internalState and the animator's integer together; ButtonReleased once sets the state alone.
 * Awake resolves the events and the image, Start the animator and the audio source. Later presses
 * do not cancel a running wait; it checks the state when it ends.
 */
#include "ui/SafetyButton.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/DLog.h"
#include "framework/EventBase.h"
#include "framework/EventManager.h"
#include "ui/LocalizationManager.h"
#include "ui/LocalizedSingleText.h"
#include "ui/PressParts.h"
#include "ui/UISound.h"

namespace Kavro::Framework {


SafetyButton::~SafetyButton() = default;

void SafetyButton::Awake() {
    KavroBehaviour::Awake();
    // An empty name leaves an event already set by code untouched.
    if (!EventPressedName.empty()) EventPressed = EventBase::FromName(EventPressedName);
    if (!EventReleasedName.empty()) EventReleased = EventBase::FromName(EventReleasedName);
    image = GetGameObject()->GetComponent<Engine::Image>();
}

void SafetyButton::Start() {
    KavroBehaviour::Start();
    animator = GetGameObject()->GetComponent<Engine::Animator>();
    source = GetGameObject()->GetComponent<Engine::AudioSource>();
    if (!LocalizationKey.empty()) {
        LocalizationManager* localization = LocalizationManager::Instance();
        const std::string found = localization ? localization->GetTextFromDictionary(LocalizationKey) : std::string();
        // found can be non-empty only when localization is not null, which is what allows the
        // dereference in the loop; an empty lookup leaves the captions as they are.
        for (Engine::Text* caption : GetGameObject()->GetComponentsInChildren<Engine::Text>(false))
            if (!found.empty()) caption->SetText(LocalizedSingleText::Prepare(found, false, localization->getShortLanguage()));
    }
    // Comes after the animator is found; earlier, the integer would not reach it.
    SetState(SafetyButtonStates::sleep);
}

void SafetyButton::SetState(SafetyButtonStates state) {
    internalState = state;
    ShowStateOnAnimator(state);
}

void SafetyButton::ShowStateOnAnimator(SafetyButtonStates state) {
    PressParts::SetAnimatorInteger(animator.Get(), ButtonStateID, static_cast<int>(state));
}

void SafetyButton::SetPressedLook(bool pressed) { PressParts::SetAnimatorBool(animator.Get(), PointerDownID, pressed); }

void SafetyButton::ButtonPressed() {
    if (AudioPressed) UISound::Play(source.Get(), AudioPressed);
    if (internalState != SafetyButtonStates::Hide) SetPressedLook(true);
    switch (internalState) {
        case SafetyButtonStates::sleep: SetState(SafetyButtonStates::FirstTouch); return;
        case SafetyButtonStates::FirstTouch: SetState(SafetyButtonStates::SecondTouch); return;
        default: break;
    }
    PressParts::Post(EventPressed, EventTagName);
    OnButtonPressed.Invoke(std::string());
}

void SafetyButton::ButtonReleased() {
    if (AudioReleased) UISound::Play(source.Get(), AudioReleased);
    SetPressedLook(false);
    switch (internalState) {
        case SafetyButtonStates::FirstTouch: StartRoutine(WaitForSecondTouch()); break;
        case SafetyButtonStates::SecondTouch:
            // Armed again before the wait starts, so another press within 2 seconds goes to
            // SecondTouch and its release acts once more. Press, release, press, release gives the
            // states 2, 2, 3, 2, while the animator shows 2, 2, 3, 3.
            internalState = SafetyButtonStates::FirstTouch;  // "buttonState" stays 3
            StartRoutine(WaitForSecondTouch());
            // Comes after the state change, so a handler that calls HideButton has the last word
            // on the state.
            ThrowReleaseEvent();
            break;
        case SafetyButtonStates::Hide: break;
        // Taken in sleep: a wait from an earlier release can end while a first press is still
        // held, and lifting that finger then arms nothing.
        default: SetState(SafetyButtonStates::sleep); break;
    }
}

Engine::Routine SafetyButton::WaitForSecondTouch() {
    co_await Engine::WaitSeconds{ArmedSeconds};
    // Leaves SecondTouch and Hide alone: a second press still held keeps its turn, and a hidden
    // button is not brought back.
    if (internalState == SafetyButtonStates::FirstTouch) SetState(SafetyButtonStates::sleep);
}

void SafetyButton::ThrowReleaseEvent() {
    // PointerExit clears the flag, so sliding off before lifting drops the event although the
    // state has already moved on.
    if (ReleaseWithPointerOnMe && !IsPointerOnButton) return;
    PressParts::Post(EventReleased, EventTagName);
    OnButtonReleased.Invoke(std::string());
}

void SafetyButton::PointerEnter() { IsPointerOnButton = true; }
void SafetyButton::PointerExit() { IsPointerOnButton = false; }

void SafetyButton::HideButton() {
    if (internalState == SafetyButtonStates::Hide) return;
    SetState(SafetyButtonStates::Hide);
    StopInteraction();
}

void SafetyButton::ShowButton() {
    // Ignored unless hidden, so a stray ShowButton cannot disarm a button that was pressed once.
    if (internalState != SafetyButtonStates::Hide) return;
    SetState(SafetyButtonStates::sleep);
    StartInteraction();
}

void SafetyButton::StopInteraction() {
    if (Engine::Image* i = image.Get()) i->raycastTarget = false;
}

void SafetyButton::StartInteraction() {
    if (Engine::Image* i = image.Get()) i->raycastTarget = true;
}

void SafetyButton::OnPointerDown(const Engine::PointerEventData&) { ButtonPressed(); }
void SafetyButton::OnPointerUp(const Engine::PointerEventData&) { ButtonReleased(); }
void SafetyButton::OnPointerEnter(const Engine::PointerEventData&) { PointerEnter(); }
void SafetyButton::OnPointerExit(const Engine::PointerEventData&) { PointerExit(); }

ENGINE_COMPONENT(SafetyButton) {
    // Events set by code (without a name) go with the copy too.
    t.Base<KavroBehaviour>()
        .AfterClone([](SafetyButton& copy, const SafetyButton& source) {
            // Neither pointer is registered as a field below, which is why both are copied here.
            copy.EventPressed = source.EventPressed;
            copy.EventReleased = source.EventReleased;
        })
        .Field("EventPressedName", &SafetyButton::EventPressedName)
        .Field("EventReleasedName", &SafetyButton::EventReleasedName)
        .Field("ReleaseWithPointerOnMe", &SafetyButton::ReleaseWithPointerOnMe)
        .Field("LocalizationKey", &SafetyButton::LocalizationKey)
        .Field("AudioPressed", &SafetyButton::AudioPressed)
        .Field("AudioReleased", &SafetyButton::AudioReleased)
        .Method("ButtonPressed", &SafetyButton::ButtonPressed)
        .Method("ButtonReleased", &SafetyButton::ButtonReleased)
        .Method("PointerEnter", &SafetyButton::PointerEnter)
        .Method("PointerExit", &SafetyButton::PointerExit)
        .Method("HideButton", &SafetyButton::HideButton)
        .Method("ShowButton", &SafetyButton::ShowButton);
}

}  // namespace Kavro::Framework
