#pragma once
// ObjectRotation: the spin of a body model. After every frame's updates it
// turns its object about its own up axis by -planetSpeedRotation x frame
// time degrees.
#include "framework/KavroBehaviour.h"

namespace Lumivarra {

// Spin about the local up axis (see the header comment).
class ObjectRotation : public Kavro::Framework::KavroBehaviour {
public:
    // Degrees per second (scene data); positive turns clockwise seen from above.
    float planetSpeedRotation = 1.0f;

    void LateUpdate() override;
    void UpdateSpeed(float value);
};

}  // namespace Lumivarra
