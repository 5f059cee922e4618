/*
 * Adds a drawing sequence to the base element: evSetPlanetInfo starts ShowRadius, whose three
 * loops run one after another, one step per frame. It works on the same images and texts as the
 * base fades. Images are picked by index, so their order in the scene data matters.
 */
#include "app/InfoUIRadius.h"

#include "engine/reflect/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/EventBase.h"

namespace Lumivarra {

using Kavro::Framework::EventBase;

void InfoUIRadius::Register() {
    InfoUIElement::Register();
    if (auto* bus = Kavro::Framework::EventManager::Instance()) bus->AddListener(&EventBase::evSetPlanetInfo, this);
}

void InfoUIRadius::OnEvent(const EventBase* Event_Type, const std::string& Tag, Engine::Component* Sender,
                           const Kavro::Framework::EventParam& Param) {
    // The base call keeps the element's own appear and disappear events working; without it they
    // would be lost.
    InfoUIElement::OnEvent(Event_Type, Tag, Sender, Param);
    if (Event_Type->Equals(&EventBase::evSetPlanetInfo)) StartRoutine(ShowRadius());
}

Engine::Routine InfoUIRadius::ShowRadius() {
    // Needs the three images of the gauge: the last one (the bar) is filled,
    // not faded.
    if (Immagini.size() < 3) co_return;
    // The reference is read afresh at each test, so an image destroyed during the wait ends this
    // stage and the next one begins.
    while (Immagini.front().Get() && AlphaOf(Immagini.front().Get()) < 1.0f) {
        const float s = 10.0f * StepIn();
        for (size_t i = 0; i + 1 < Immagini.size(); ++i) AddAlpha(Immagini[i].Get(), s);
        co_await Engine::NextFrame{};
    }
    // The bar grows by the plain step: with FadeMultiplierIn at 1 that is 0.05 per second, 20
    // seconds from empty to full, against 2 seconds for the fade above.
    while (Immagini[2].Get() && Immagini[2].Get()->GetFillAmount() < 1.0f) {
        Immagini[2].Get()->SetFillAmount(Immagini[2].Get()->GetFillAmount() + StepIn());
        co_await Engine::NextFrame{};
    }
    while (!Testi.empty() && Testi.front().Get() && AlphaOf(Testi.front().Get()) < 1.0f) {
        AddAlpha(Testi.front().Get(), 2.0f * StepIn());
        co_await Engine::NextFrame{};
    }
}

ENGINE_COMPONENT(InfoUIRadius) { t.Base<InfoUIElement>(); }

}  // namespace Lumivarra
