#pragma once
// AsteroidRotation: an ObjectRotation whose speed a slider sets as a period:
// ChangePeriod(v) gives Lerp(MinPeriod, MaxPeriod, 1 - v).
#include "app/ObjectRotation.h"

namespace Lumivarra {

// Slider-driven spin (see the header comment).
class AsteroidRotation : public ObjectRotation {
public:
    float MinPeriod = 0.0f;
    float MaxPeriod = 0.0f;

    void ChangePeriod(float value);
};

}  // namespace Lumivarra
