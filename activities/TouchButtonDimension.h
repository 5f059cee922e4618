#pragma once
// TouchButtonDimension: the cancel button of a comparison plate. A touch that
// begins on it (through the interface gate: not over an interface element,
// not while a control is selected) posts the event named EventPressed; it
// never accepts the touch. ActivateCancel enables and disables it.
#include <string>

#include "input/TouchObject2D.h"

namespace Kavro::Framework {
class EventBase;
}

namespace Lumivarra {

// A tap target posting one named event (see the header comment).
class TouchButtonDimension : public Kavro::Framework::TouchObject2D {
public:
    std::string EventPressed;  // scene data
    const Kavro::Framework::EventBase* eventPressed = nullptr;  // resolved at the first frame

    TouchButtonDimension() { swallowsCanvas = true; }

    void Start() override;
    bool TouchBegan(Kavro::Framework::MyTouch t) override;
};

}  // namespace Lumivarra
