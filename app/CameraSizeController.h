#pragma once
// CameraSizeController: fits an orthographic camera to the screen at
// creation, so that the design width (1920 pixels at 100 pixels per world
// unit, 19.2 units) always fills the screen width: size = 1920 / a x 0.5 /
// 100 for an aspect a = width / height above 1 (5.4 at 16:9, 7.2 at 4:3),
// 5.4 for square and portrait screens. Taller screens so show more above
// and below the 16:9 design area instead of cutting its sides.
#include "engine/core/Object.h"
#include "framework/KavroBehaviour.h"

namespace Engine {
class Camera;
}

namespace Lumivarra {

// Fits the camera to the screen's aspect (see the header comment).
class CameraSizeController : public Kavro::Framework::KavroBehaviour {
public:
    // Scene data: the camera to fit; the main camera when not set.
    Engine::WeakRef<Engine::Camera> CameraToResize;

    void Awake() override;
    // The orthographic size for a screen of this aspect (width / height).
    static float SizeForAspect(float aspect);
};

}  // namespace Lumivarra
