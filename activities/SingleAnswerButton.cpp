/*
 * Runs one answer button through its life: released, selected, judged, then reset for the next
 * question. The `state` field records the judgement, while the image colour is what the player
 * sees; the two are set separately. SetCorrect and SetWrong start the VisualBlink routine, whose
 * handle blink_ lets StopBlink, Reset or a new judgement cut it short. Stopping it before its end
 * also means that its closing fade-out event is not posted.
 */
#include "activities/SingleAnswerButton.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/EventBase.h"
#include "ui/ToggleHandler.h"
#include "ui/UISound.h"

namespace Lumivarra {

using Kavro::Framework::EventBase;
using Kavro::Framework::EventManager;

void SingleAnswerButton::Start() {
    ButtonBase::Start();
    // An image assigned beforehand wins; otherwise the one on the button's own object is used.
    if (!ImRender) ImRender = GetGameObject()->GetComponent<Engine::Image>();
    SetColor(Normal);
}

void SingleAnswerButton::Register() {
    ButtonBase::Register();
    if (EventManager* bus = EventManager::Instance()) bus->AddListener(&EventBase::evSendData, this);
}

void SingleAnswerButton::Unregister() {
    ButtonBase::Unregister();
    if (EventManager* bus = EventManager::Instance()) bus->RemoveListener(&EventBase::evSendData, this);
}

void SingleAnswerButton::ButtonReleased() {
    if (AudioReleased) Kavro::Framework::UISound::Play(source.Get(), AudioReleased);
    if (Engine::Animator* a = animator.Get()) a->SetBool(PointerDownID, false);
    if (!ReleaseWithPointerOnMe || !IsPointerOnButton) return;
    // A listener may destroy this button while handling the event. The weak reference shows that,
    // and no member may be touched before it is checked.
    Engine::WeakRef<Engine::Component> self(this);
    if (EventReleased)
        if (EventManager* bus = EventManager::Instance())
            bus->PostNotification(EventReleased, "", nullptr, Kavro::Framework::EventParam(static_cast<Engine::Object*>(this)));
    if (!self) return;
    const auto* selector = Engine::World::Get().FindObjectOfType<Kavro::Framework::ToggleHandler>();
    // Looked at after the event, so that listeners have already reacted. An answer judged in the
    // meantime is no longer Unchecked, and its blink colours are left alone.
    if (selector && selector->currentSelected.Get() == this && state == AnswerState::Unchecked) SetColor(Selected);
}

void SingleAnswerButton::OnEvent(const EventBase* Event_Type, const std::string&, Engine::Component*,
                                 const Kavro::Framework::EventParam&) {
    if (Event_Type->Equals(&EventBase::evSendData)) Reset();
}

void SingleAnswerButton::SetColor(const Engine::Color& color) {
    if (Engine::Image* image = ImRender.Get()) image->SetColor(color);
}

void SingleAnswerButton::SetCorrect() {
    state = AnswerState::Correct;
    // Ends a blink still running, so that two routines never swap the colour of the same image.
    StopRoutine(blink_);
    blink_ = StartRoutine(VisualBlink(Correct));
}

void SingleAnswerButton::SetWrong() {
    state = AnswerState::Wrong;
    StopRoutine(blink_);
    blink_ = StartRoutine(VisualBlink(Wrong));
}

// Leaves `state` as it is and starts no routine, so no fade-out event follows. A later StopBlink
// does not repaint an answer that is still Unchecked; Reset brings back the Normal colour.
void SingleAnswerButton::SetDirectlyCorrect() { SetColor(Correct); }

void SingleAnswerButton::StopBlink() {
    StopRoutine(blink_);
    // The blink may have been stopped on its Selected phase, so the judged colour is painted
    // again.
    if (state == AnswerState::Correct) SetColor(Correct);
    else if (state == AnswerState::Wrong) SetColor(Wrong);
}

void SingleAnswerButton::Reset() {
    StopRoutine(blink_);
    state = AnswerState::Unchecked;
    SetColor(Normal);
}

Engine::Routine SingleAnswerButton::VisualBlink(Engine::Color colorBlink) {
    const float start = Engine::Time::TimeF();
    SetColor(Selected);
    while (Engine::Time::TimeF() - start < 1.0f) {
        Engine::Image* image = ImRender.Get();
        // The image's own colour serves as the memory of the phase. The first pass swaps at once,
        // so the blink opens with colorBlink. Without an image nothing is painted, but the timing
        // and the closing event stay the same.
        if (image) SetColor(image->GetColor() == Selected ? colorBlink : Selected);
        co_await Engine::WaitSeconds{0.1f};
    }
    // The loop can end on either colour, so the judged one is set before the hold.
    SetColor(colorBlink);
    co_await Engine::WaitSeconds{1.0f};
    // The tag comes from comparing colours, not from `state`, so Correct and Wrong must differ in
    // the scene data: with equal colours both would be tagged "Correct".
    if (EventManager* bus = EventManager::Instance())
        bus->PostNotification(&EventBase::evStartFadeOutText, colorBlink == Correct ? "Correct" : "Wrong", nullptr,
                              Kavro::Framework::EventParam(static_cast<Engine::Object*>(GetGameObject())));
}

ENGINE_COMPONENT(SingleAnswerButton) {
    t.Base<Kavro::Framework::ButtonBase>()
        .Field("TextComponent", &SingleAnswerButton::TextComponent)
        .Field("Normal", &SingleAnswerButton::Normal)
        .Field("Selected", &SingleAnswerButton::Selected)
        .Field("Correct", &SingleAnswerButton::Correct)
        .Field("Wrong", &SingleAnswerButton::Wrong)
        .Method("Reset", &SingleAnswerButton::Reset);
}

}  // namespace Lumivarra
