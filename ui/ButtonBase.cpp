/*
 * Turns pointer events into a press and a release, each made of a sound, an animator flag, a
 * posted event and callbacks. Awake finds the parts and events that these steps use; Start then
 * fills in the captions and hides the highlight. The pointer handlers only forward to the named
 * methods, so a call by name and a real finger take the same path. The fade near the end keeps its
 * routine in one handle, so a new fade or a hide can stop the running one.
 */
#include "ui/ButtonBase.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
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


ButtonBase::~ButtonBase() = default;

void ButtonBase::Awake() {
    KavroBehaviour::Awake();
    Engine::GameObject* go = GetGameObject();
    ImRender = go->GetComponent<Engine::Image>();
    source = go->GetComponent<Engine::AudioSource>();
    animator = go->GetComponent<Engine::Animator>();
    // An empty name means no event and stays silent; only a name that is set but not found is
    // reported below.
    EventPressed = EventPressedName.empty() ? nullptr : EventBase::FromName(EventPressedName);
    EventReleased = EventReleasedName.empty() ? nullptr : EventBase::FromName(EventReleasedName);
    if (!EventPressedName.empty() && !EventPressed)
        DLog::warning("ButtonBase: evento sconosciuto '" + EventPressedName + "'", this);
    if (!EventReleasedName.empty() && !EventReleased)
        DLog::warning("ButtonBase: evento sconosciuto '" + EventReleasedName + "'", this);
}

void ButtonBase::Start() {
    KavroBehaviour::Start();
    LocalizeCaptions();
    if (Engine::Transform* child = GetTransform()->Find(HIGHLIGHT_CHILD)) {
        if (Engine::Image* highlight = child->GetGameObject()->GetComponent<Engine::Image>()) {
            imHighlighted = highlight;
            highlight->SetEnabled(false);
        }
    }
}

void ButtonBase::LocalizeCaptions() {
    if (LocalizationKey.empty()) return;
    LocalizationManager* localization = LocalizationManager::Instance();
    const std::string found = localization ? localization->GetTextFromDictionary(LocalizationKey) : std::string();
    // A non-empty text can only have come from an existing manager, so the language is read
    // without another null test. An entry stored with an empty text counts as missing here and
    // shows NO_LANG.
    const std::string shown =
        found.empty() ? std::string(NO_LANG) : LocalizedSingleText::Prepare(found, false, localization->getShortLanguage());
    for (Engine::Text* caption : GetGameObject()->GetComponentsInChildren<Engine::Text>(false)) {
        if (!caption->IsEnabled()) continue;
        caption->SetText(shown);
        if (found.empty())
            DLog::error("Errore nella localizzaione di un bottone, problemi con la chiave " + LocalizationKey, this);
    }
}

// ----- press and release -----

void ButtonBase::ButtonPressed() {
    if (!Interactable) return;
    if (AudioPressed) UISound::Play(source.Get(), AudioPressed);
    SetAnimatorBool(PointerDownID, true);
    PressParts::Post(EventPressed, EventTagName);
    OnButtonPressedDown.Invoke();
}

void ButtonBase::ButtonReleased() {
    if (!Interactable) {
        // No sound, no event; only the pressed look springs back.
        SetAnimatorBool(PointerDownID, false);
        return;
    }
    if (AudioReleased) UISound::Play(source.Get(), AudioReleased);
    SetAnimatorBool(PointerDownID, false);
    ThrowReleaseEvent();
}

bool ButtonBase::ReleaseWouldCount() const { return Interactable && (!ReleaseWithPointerOnMe || IsPointerOnButton); }

void ButtonBase::ThrowReleaseEvent() {
    if (ReleaseWithPointerOnMe && !IsPointerOnButton) return;
    PressParts::Post(EventReleased, EventTagName);
    // A release callback may destroy this button, for example by closing its screen. The weak
    // reference is null then, and OnReleasedCalls, a member of the destroyed object, is not
    // touched.
    Engine::WeakRef<Engine::Component> self(this);
    OnButtonReleased.Invoke();
    if (self) OnReleasedCalls.Invoke();
}

void ButtonBase::PointerEnter() {
    if (Interactable) IsPointerOnButton = true;
}

void ButtonBase::PointerExit() {
    if (Interactable) IsPointerOnButton = false;
}

void ButtonBase::OnPointerDown(const Engine::PointerEventData&) { ButtonPressed(); }
void ButtonBase::OnPointerUp(const Engine::PointerEventData&) { ButtonReleased(); }
void ButtonBase::OnPointerEnter(const Engine::PointerEventData&) { PointerEnter(); }
void ButtonBase::OnPointerExit(const Engine::PointerEventData&) { PointerExit(); }

void ButtonBase::SetAnimatorBool(const char* parameter, bool value) { PressParts::SetAnimatorBool(animator.Get(), parameter, value); }

// ----- looks -----

void ButtonBase::ScalingAnim(bool maintainScalingAnimation) { SetAnimatorBool(ScaleHash, maintainScalingAnimation); }

void ButtonBase::MakeInvisible() {
    Engine::Image* image = ImRender.Get();
    if (!image) return;
    // A running fade has to stop first; otherwise it would raise the opacity again on the next
    // frame and finally turn the hits back on.
    if (appear_) {
        StopRoutine(appear_);
        appear_ = {};
    }
    image->raycastTarget = false;
    image->color.a = 0.0f;
}

void ButtonBase::Appear() {
    if (!ImRender) return;
    // Two fades at once would add to the opacity twice per frame, so a new call replaces the
    // running one. It goes on from the present opacity.
    if (appear_) StopRoutine(appear_);
    appear_ = StartRoutine(AppearRoutine());
}

Engine::Routine ButtonBase::AppearRoutine() {
    while (true) {
        // Fetched anew on each pass, since the image may be destroyed while the routine waits for
        // the next frame.
        Engine::Image* image = ImRender.Get();
        if (!image) co_return;
        // The margin below 1 absorbs rounding in the summed steps. From 0 at 60 frames per second
        // each step adds 2 / 60 = 0.033, so about 30 frames, half a second, pass before hits are
        // accepted again.
        if (image->color.a >= 0.999f) {
            image->raycastTarget = true;
            appear_ = {};
            co_return;
        }
        image->color.a += 2.0f * Engine::Time::DeltaTime();
        co_await Engine::NextFrame{};
    }
}

void ButtonBase::StopInteraction() {
    if (Engine::Image* image = ImRender.Get()) image->raycastTarget = false;
}

// The quoted names are how scene data reaches these members, so a renamed member must keep its
// string here.
ENGINE_COMPONENT(ButtonBase) {
    t.Base<KavroBehaviour>()
        .Field("EventPressedName", &ButtonBase::EventPressedName)
        .Field("EventReleasedName", &ButtonBase::EventReleasedName)
        .Field("Interactable", &ButtonBase::Interactable)
        .Field("ReleaseWithPointerOnMe", &ButtonBase::ReleaseWithPointerOnMe)
        .Field("LocalizationKey", &ButtonBase::LocalizationKey)
        .Field("AudioPressed", &ButtonBase::AudioPressed)
        .Field("AudioReleased", &ButtonBase::AudioReleased)
        .Field("OnReleasedCalls", &ButtonBase::OnReleasedCalls)
        .Method("ButtonPressed", &ButtonBase::ButtonPressed)
        .Method("ButtonReleased", &ButtonBase::ButtonReleased)
        .Method("PointerEnter", &ButtonBase::PointerEnter)
        .Method("PointerExit", &ButtonBase::PointerExit)
        .Method("ScalingAnim", &ButtonBase::ScalingAnim)
        .Method("MakeInvisible", &ButtonBase::MakeInvisible)
        .Method("Appear", &ButtonBase::Appear)
        .Method("StopInteraction", &ButtonBase::StopInteraction);
}

}  // namespace Kavro::Framework
