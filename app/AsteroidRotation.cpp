/*
 * Lets a slider drive the inherited spin value between two limits.
 */
#include "app/AsteroidRotation.h"

#include "engine/reflect/ComponentRegistry.h"

namespace Lumivarra {

// The slider is inverted: with MinPeriod 2 and MaxPeriod 10, value 0 gives 10, 0.25 gives 8 and 1
// gives 2.
void AsteroidRotation::ChangePeriod(float value) { planetSpeedRotation = Engine::Mathf::Lerp(MinPeriod, MaxPeriod, 1.0f - value); }

ENGINE_COMPONENT(AsteroidRotation) {
    t.Base<ObjectRotation>()
        .Field("MinPeriod", &AsteroidRotation::MinPeriod)
        .Field("MaxPeriod", &AsteroidRotation::MaxPeriod)
        .Method("ChangePeriod", &AsteroidRotation::ChangePeriod);
}

}  // namespace Lumivarra
