#pragma once
// InfoUiAxis: the axis gauge. On evSetPlanetInfo it fills its arc (image 2,
// fill 1 = half a turn) up to f = Degrees / 180 at s / Lerp(4, 2, f) x
// Smorzatura per second (small tilts draw up to twice as slowly), then fades
// in its first text at ten times the step, then posts evEndInfoPlanetInit (the end of
// the scene's opening). The drawing is not stopped by the fading events.
#include "app/InfoUIElement.h"

namespace Lumivarra {

// The axis gauge (see the header comment).
class InfoUiAxis : public InfoUIElement {
public:
    float Degrees = 0.0f;     // axis tilt, set by the scene controller
    float Smorzatura = 1.0f;  // damping of the drawing speed

    void Register() override;
    void OnEvent(const Kavro::Framework::EventBase* Event_Type, const std::string& Tag, Engine::Component* Sender,
                 const Kavro::Framework::EventParam& Param) override;
    Engine::Routine ShowAxis();
    // The arc's target fill and the speed divisor for a tilt of `degrees`.
    static float TargetFill(float degrees) { return degrees / 180.0f; }
    static float SpeedDivisor(float degrees);
};

}  // namespace Lumivarra
