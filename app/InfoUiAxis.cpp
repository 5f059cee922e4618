/*
 * Draws an arc to its target fill, fades in a text and then posts a closing event, all in one
 * routine started by evSetPlanetInfo. Register and OnEvent extend the base versions, which go on
 * handling the element's own fades. Degrees must be set before the event arrives, since ShowAxis
 * reads it only at its start.
 */
#include "app/InfoUiAxis.h"

#include "engine/core/Math.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/EventBase.h"

namespace Lumivarra {

using Kavro::Framework::EventBase;

// Falls from 4 at 0 degrees to 2 at 180: 90 degrees give a fill of 0.5 and a divisor of 4 - 2 x
// 0.5 = 3.
float InfoUiAxis::SpeedDivisor(float degrees) { return 4.0f + (2.0f - 4.0f) * TargetFill(degrees); }

void InfoUiAxis::Register() {
    InfoUIElement::Register();
    if (auto* bus = Kavro::Framework::EventManager::Instance()) bus->AddListener(&EventBase::evSetPlanetInfo, this);
}

void InfoUiAxis::OnEvent(const EventBase* Event_Type, const std::string& Tag, Engine::Component* Sender,
                         const Kavro::Framework::EventParam& Param) {
    InfoUIElement::OnEvent(Event_Type, Tag, Sender, Param);
    if (Event_Type->Equals(&EventBase::evSetPlanetInfo)) StartRoutine(ShowAxis());
}

Engine::Routine InfoUiAxis::ShowAxis() {
    const float f = TargetFill(Degrees);
    const float r = SpeedDivisor(Degrees);
    // With fewer than two images the arc is null: its loop is skipped, but the text and the
    // closing event still follow.
    Engine::Image* arc = Immagini.size() >= 2 ? Immagini[1].Get() : nullptr;
    // A damping of 0 or less would never finish the arc: the arc is then
    // drawn at once.
    while (arc && arc->GetFillAmount() < f) {
        if (Smorzatura <= 0.0f) {
            arc->SetFillAmount(f);
            break;
        }
        // At 90 degrees, with FadeMultiplierIn and Smorzatura at 1, the fill grows by 0.05 / 3 per
        // second and needs about 30 seconds to reach 0.5.
        arc->SetFillAmount(arc->GetFillAmount() + StepIn() / r * Smorzatura);
        co_await Engine::NextFrame{};
        arc = Immagini[1].Get();
    }
    while (!Testi.empty() && Testi.front().Get() && AlphaOf(Testi.front().Get()) < 1.0f) {
        AddAlpha(Testi.front().Get(), 10.0f * StepIn());
        co_await Engine::NextFrame{};
    }
    if (auto* bus = Kavro::Framework::EventManager::Instance())
        bus->PostNotification(&EventBase::evEndInfoPlanetInit, EventTagName, this);
}

ENGINE_COMPONENT(InfoUiAxis) {
    t.Base<InfoUIElement>().Field("Degrees", &InfoUiAxis::Degrees).Field("Smorzatura", &InfoUiAxis::Smorzatura);
}

}  // namespace Lumivarra
