#pragma once
// ControllerAnimCanvasButton: a touchable 2D button that posts the event named
// EventPressed the first time a touch hits it (then never again during the
// scene visit). Hits: the ray test through the screen, else the plane test at
// the button's own rotation about the depth axis. It never keeps a touch.
#include <string>

#include "input/TouchObject2D.h"

namespace Lumivarra {

// One-shot touch button (see the header comment).
class ControllerAnimCanvasButton : public Kavro::Framework::TouchObject2D {
public:
    std::string EventPressed;
    const Kavro::Framework::EventBase* buttonPressed = nullptr;
    bool pressed = false;

    void Start() override;
    bool TouchBegan(Kavro::Framework::MyTouch t) override;
};

}  // namespace Lumivarra
