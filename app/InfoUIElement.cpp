/*
 * Turns two named events into a visible or invisible state and runs the matching fade. Awake
 * resolves the names and has to come before Register, which subscribes only to the events that
 * were found; OnEvent then hands a match to RequestAppear or RequestDisappear. Those two flip the
 * state and swap the running routine. Show and Hide advance one step per frame and keep no
 * progress of their own: the alphas of the images and texts are the progress.
 */
#include "app/InfoUIElement.h"

#include "engine/core/Time.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/DLog.h"
#include "framework/EventBase.h"

namespace Lumivarra {

using Kavro::Framework::EventBase;
using Kavro::Framework::EventManager;

void InfoUIElement::Awake() {
    KavroBehaviour::Awake();
    state = StartVisible ? InternalState::Visible : InternalState::Invisible;
    // An empty name means there is no event on that side: the pointer is null, nothing is
    // subscribed and no warning is logged. A name that resolves to nothing also leaves null, but
    // is reported below.
    EventAppear = EventAppearName.empty() ? nullptr : EventBase::FromName(EventAppearName);
    EventDisappear = EventDisappearName.empty() ? nullptr : EventBase::FromName(EventDisappearName);
    if (!EventAppearName.empty() && !EventAppear)
        Kavro::Framework::DLog::warning("InfoUIElement: evento sconosciuto '" + EventAppearName + "'", this);
    if (!EventDisappearName.empty() && !EventDisappear)
        Kavro::Framework::DLog::warning("InfoUIElement: evento sconosciuto '" + EventDisappearName + "'", this);
}

void InfoUIElement::Register() {
    KavroBehaviour::Register();
    EventManager* bus = EventManager::Instance();
    if (!bus) return;
    if (EventAppear) bus->AddListener(EventAppear, this);
    if (EventDisappear) bus->AddListener(EventDisappear, this);
}

void InfoUIElement::Unregister() {
    KavroBehaviour::Unregister();
    // The removal names no event, unlike the AddListener calls. InfoUIRadius and InfoUiAxis
    // subscribe to one more event and have no Unregister of their own, so they depend on this call
    // too.
    if (EventManager* bus = EventManager::Instance()) bus->RemoveListener(this);
}

void InfoUIElement::OnEvent(const EventBase* Event_Type, const std::string&, Engine::Component*,
                            const Kavro::Framework::EventParam&) {
    // Either event may be null, hence the checks. If both names resolve to the same event, the
    // first branch takes it and the element does not hide on it.
    if (EventAppear && Event_Type->Equals(EventAppear)) RequestAppear();
    else if (EventDisappear && Event_Type->Equals(EventDisappear)) RequestDisappear();
}

void InfoUIElement::RequestAppear() {
    // The state flips when a fade starts, not when it ends, so a second appear event in mid-fade
    // stops here instead of starting another Show().
    if (state != InternalState::Invisible) return;
    state = InternalState::Visible;
    StopRoutine(RefHide);
    // Show() is virtual, so a subclass's fade runs here under the same state rules.
    RefShow = StartRoutine(Show());
}

void InfoUIElement::RequestDisappear() {
    if (state != InternalState::Visible) return;
    state = InternalState::Invisible;
    StopRoutine(RefShow);
    RefHide = StartRoutine(Hide());
}

// With FadeMultiplierIn at 20 and a frame of 0.02 s the step is 0.05 x 20 x 0.02 = 0.02, so going
// from 0 to 1 takes about 50 frames, or one second. At a multiplier of 1 it takes 20 seconds.
float InfoUIElement::StepIn() const { return FADE_STEP * FadeMultiplierIn * Engine::Time::DeltaTime(); }
float InfoUIElement::StepOut() const { return FADE_STEP * FadeMultiplierOut * Engine::Time::DeltaTime(); }

// Null counts as fully opaque, which ends a loop that waits for alpha 1.
float InfoUIElement::AlphaOf(const Engine::Image* image) { return image ? image->GetColor().a : 1.0f; }
float InfoUIElement::AlphaOf(const Engine::Text* text) { return text ? text->GetColor().a : 1.0f; }

void InfoUIElement::AddAlpha(Engine::Image* image, float delta) {
    if (!image) return;
    Engine::Color c = image->GetColor();
    c.a += delta;
    image->SetColor(c);
}

void InfoUIElement::AddAlpha(Engine::Text* text, float delta) {
    if (!text) return;
    Engine::Color c = text->GetColor();
    c.a += delta;
    text->SetColor(c);
}

// The first image alone decides when the first loop ends. If it starts at 0.5 and the texts at 0,
// the texts are near 0.5 when it reaches 1, and the second loop brings them the rest of the way.
// Without images the texts fade in the second loop only.
Engine::Routine InfoUIElement::Show() {
    Engine::Image* first = Immagini.empty() ? nullptr : Immagini.front().Get();
    while (first && AlphaOf(first) < 1.0f) {
        const float s = StepIn();
        for (auto& image : Immagini) AddAlpha(image.Get(), s);
        for (auto& text : Testi) AddAlpha(text.Get(), s);
        co_await Engine::NextFrame{};
        // Read again after the wait, because the image may be gone by then and a null ends the
        // loop. front() needs an element, so Immagini must not be emptied while a fade runs.
        first = Immagini.front().Get();
    }
    Engine::Text* firstText = Testi.empty() ? nullptr : Testi.front().Get();
    while (firstText && AlphaOf(firstText) < 1.0f) {
        const float s = StepIn();
        for (auto& text : Testi) AddAlpha(text.Get(), s);
        co_await Engine::NextFrame{};
        firstText = Testi.front().Get();
    }
}

Engine::Routine InfoUIElement::Hide() {
    Engine::Image* first = Immagini.empty() ? nullptr : Immagini.front().Get();
    // Works down from the present alpha: if Show was stopped at 0.3, only 0.3 is left to remove.
    // The last step can pass 0, as in 0.01 - 0.02 = -0.01, and the next Show then counts up from
    // there.
    while (first && AlphaOf(first) > 0.0f) {
        const float s = StepOut();
        for (auto& image : Immagini) AddAlpha(image.Get(), -s);
        for (auto& text : Testi) AddAlpha(text.Get(), -s);
        co_await Engine::NextFrame{};
        first = Immagini.front().Get();
    }
    Engine::Text* firstText = Testi.empty() ? nullptr : Testi.front().Get();
    while (firstText && AlphaOf(firstText) > 0.0f) {
        const float s = StepOut();
        for (auto& text : Testi) AddAlpha(text.Get(), -s);
        co_await Engine::NextFrame{};
        firstText = Testi.front().Get();
    }
}

ENGINE_COMPONENT(InfoUIElement) {
    t.Base<Kavro::Framework::KavroBehaviour>()
        .Field("FadeMultiplierIn", &InfoUIElement::FadeMultiplierIn)
        .Field("FadeMultiplierOut", &InfoUIElement::FadeMultiplierOut)
        .Field("Testi", &InfoUIElement::Testi)
        .Field("Immagini", &InfoUIElement::Immagini)
        .Field("EventAppearName", &InfoUIElement::EventAppearName)
        .Field("EventDisappearName", &InfoUIElement::EventDisappearName)
        .Field("StartVisible", &InfoUIElement::StartVisible);
}

}  // namespace Lumivarra
