/*
 * Animates a bar and its label as frame-by-frame routines. Both routines use only the first image
 * and the first text, and skip whichever is missing.
 */
#include "app/InfoInnerElement.h"

#include "engine/reflect/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/EventBase.h"

namespace Lumivarra {

using Kavro::Framework::EventBase;

Engine::Routine InfoInnerElement::Show() {
    Engine::Image* bar = Immagini.empty() ? nullptr : Immagini.front().Get();
    while (bar && bar->GetFillAmount() < 1.0f) {
        bar->SetFillAmount(bar->GetFillAmount() + StepIn());
        co_await Engine::NextFrame{};
        // The reference is resolved again after each wait, since the image may have been destroyed
        // in the meantime.
        bar = Immagini.front().Get();
    }
    Engine::Text* text = Testi.empty() ? nullptr : Testi.front().Get();
    while (text && AlphaOf(text) < 1.0f) {
        AddAlpha(text, StepIn());
        co_await Engine::NextFrame{};
        text = Testi.front().Get();
    }
    // Reached even without a bar or text, so the transition is still reported as ended.
    if (auto* bus = Kavro::Framework::EventManager::Instance()) bus->PostNotification(&EventBase::evEndInfoTransition, EventTagName, this);
}

Engine::Routine InfoInnerElement::Hide() {
    Engine::Text* text = Testi.empty() ? nullptr : Testi.front().Get();
    while (text && AlphaOf(text) > 0.0f) {
        const float s = 2.0f * StepOut();
        AddAlpha(text, -s);
        Engine::Image* bar = Immagini.empty() ? nullptr : Immagini.front().Get();
        // One step serves both text and bar. With the text at 0.3 and the bar at 1, about 0.7 of
        // the bar is left for the loop below.
        if (bar && bar->GetFillAmount() > 0.0f) bar->SetFillAmount(bar->GetFillAmount() - s);
        co_await Engine::NextFrame{};
        text = Testi.front().Get();
    }
    Engine::Image* bar = Immagini.empty() ? nullptr : Immagini.front().Get();
    while (bar && bar->GetFillAmount() > 0.0f) {
        bar->SetFillAmount(bar->GetFillAmount() - 2.0f * StepOut());
        co_await Engine::NextFrame{};
        bar = Immagini.front().Get();
    }
}

ENGINE_COMPONENT(InfoInnerElement) { t.Base<InfoUIElement>(); }

}  // namespace Lumivarra
