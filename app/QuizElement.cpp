/*
 * Shows a quiz's stored result as stars and reports taps on the element. Name serves both
 * purposes: Start uses it to look up the points, and PostPressed sends it as the event's
 * parameter.
 */
#include "app/QuizElement.h"

#include "activities/QuizPersistentDataHandler.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/reflect/ComponentRegistry.h"
#include "framework/EventManager.h"

namespace Lumivarra {

using namespace Kavro::Framework;

int QuizElement::StarsForPoints(int points) {
    switch (points) {
        case 3: return 1;
        case 4: return 2;
        case 5: return 3;
        default: return 0;
    }
}

void QuizElement::Start() {
    ControllerMenuButton::Start();
    // The sprites are set once here, so a result saved later doesn't show on this element. With 4
    // points lit is 2: stars 0 and 1 get StarOn, star 2 StarOff.
    const int lit = StarsForPoints(QuizPersistentDataHandler::GetPointsByName(Name));
    for (size_t i = 0; i < Stars.size(); ++i)
        if (Engine::SpriteRenderer* star = Stars[i].Get()) star->SetSprite(static_cast<int>(i) < lit ? StarOn : StarOff);
}

void QuizElement::PostPressed() {
    // Without an event set, a tap posts nothing.
    if (!buttonPressed) return;
    if (EventManager* bus = EventManager::Instance()) bus->PostNotification(buttonPressed, "", nullptr, EventParam(Name));
}

ENGINE_COMPONENT(QuizElement) {
    t.Base<ControllerMenuButton>()
        .Field("StarOn", &QuizElement::StarOn)
        .Field("StarOff", &QuizElement::StarOff)
        .Field("Stars", &QuizElement::Stars)
        .Field("Name", &QuizElement::Name);
}

}  // namespace Lumivarra
