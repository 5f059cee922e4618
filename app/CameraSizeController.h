#pragma once
// CameraSizeController: fits an orthographic camera to the screen, so that
// the whole design area (1920 x 1080 pixels at 100 pixels per world unit,
// 19.2 x 10.8 units) is always visible and drawn at the same scale as the
// interface canvases, whose default scaling keeps the same design area whole
// (Engine::Canvas, Expand). For an aspect a = width / height:
//   a <= 1            size 5.4 (square and portrait screens);
//   1 < a < 16:9      size 1920 / a x 0.5 / 100: the design width fills the
//                     screen width, taller screens show more above and below
//                     (7.2 at 4:3, 6.0 at 16:10);
//   a >= 16:9         size 5.4: the design height fills the screen height,
//                     wider screens (phones of 19.5:9, 20:9, 21:9) show more at
//                     the sides instead of cutting the top and bottom.
// A world point at design pixel offset (x, y) from the centre so lands on the
// same screen pixel as a centre-anchored canvas element at (x, y).
//
// The size is set at creation and again whenever the screen changes size
// (a resized window, a rotated device).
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
    // Refits after a change of screen size.
    void Update() override;
    // Sets the camera's size for the current screen now.
    void Fit();
    // The orthographic size for a screen of this aspect (width / height).
    static float SizeForAspect(float aspect);

private:
    Engine::WeakRef<Engine::Camera> fitted_;
    unsigned screenRevision_ = 0;
};

}  // namespace Lumivarra
