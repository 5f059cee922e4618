#pragma once
// ControllerAnimSurfaceButtonOnOff: a touchable 2D switch: each hit posts
// EventPressedOff when it is on and EventPressedOn when it is off, then flips.
// Same hit tests as ControllerAnimCanvasButton; it never keeps a touch.
#include <string>

#include "input/TouchObject2D.h"

namespace Lumivarra {

// Two-event touch switch (see the header comment).
class ControllerAnimSurfaceButtonOnOff : public Kavro::Framework::TouchObject2D {
public:
    std::string EventPressedOn;
    std::string EventPressedOff;
    const Kavro::Framework::EventBase* buttonPressedOn = nullptr;
    const Kavro::Framework::EventBase* buttonPressedOff = nullptr;
    bool isOn = false;

    void Start() override;
    bool TouchBegan(Kavro::Framework::MyTouch t) override;
};

}  // namespace Lumivarra
