#pragma once
// ViewportPositioning: at the first frame, places its object at the point of
// the main camera's viewport (ViewportX, ViewportY; 0..1 from the
// bottom-left) 10 world units in front of the camera.
#include "framework/KavroBehaviour.h"

namespace Lumivarra {

// Viewport placement (see the header comment).
class ViewportPositioning : public Kavro::Framework::KavroBehaviour {
public:
    static constexpr float DISTANCE = 10.0f;

    float ViewportX = 0.5f;
    float ViewportY = 0.5f;

    void Start() override;
};

}  // namespace Lumivarra
