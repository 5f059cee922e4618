#pragma once
// PositionByScreenSize: at creation, places its object (x and y; z stays) at
// a point of the main camera's view given in percent of the screen
// (PercentageX, PercentageY from the bottom-left), plus (OffsetX, OffsetY)
// world units with UseOffset. It wakes after the camera's screen fitting.
#include "framework/KavroBehaviour.h"

namespace Lumivarra {

// Screen-relative placement (see the header comment).
class PositionByScreenSize : public Kavro::Framework::KavroBehaviour {
public:
    float PercentageX = 50.0f;
    float PercentageY = 50.0f;
    bool UseOffset = false;
    float OffsetX = 0.0f;
    float OffsetY = 0.0f;

    // After CameraSizeController (order 0) among objects created together.
    int CreationOrder() const override { return 10; }
    void Awake() override;
};

}  // namespace Lumivarra
