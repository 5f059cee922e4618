#pragma once
// InfoUIRadius: the radius gauge. Besides its fading events it draws itself
// on evSetPlanetInfo: every image but the last fades in at ten times the
// step while the first is below 1, then the radius bar (image 3) fills to 1,
// then the first text fades in at twice the step. The drawing is
// not stopped by the appear or disappear events.
#include "app/InfoUIElement.h"

namespace Lumivarra {

// The radius gauge (see the header comment).
class InfoUIRadius : public InfoUIElement {
public:
    void Register() override;
    void OnEvent(const Kavro::Framework::EventBase* Event_Type, const std::string& Tag, Engine::Component* Sender,
                 const Kavro::Framework::EventParam& Param) override;
    Engine::Routine ShowRadius();
};

}  // namespace Lumivarra
