/*
 * Sets a camera's orthographic size from the screen's aspect. Awake fits once, and Update compares
 * the stored screen revision with the current one to fit again only after a change. SizeForAspect
 * holds the arithmetic and uses no object state.
 */
#include "app/CameraSizeController.h"

#include <algorithm>

#include "app/Constants.h"
#include "engine/core/Screen.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/Camera.h"

namespace Lumivarra {

namespace {
constexpr float kPixelsPerUnit = 100.0f;
// Half the design height in world units: the size at 16:9.
constexpr float kDesignHalfHeight = Constants::DESIGN_HEIGHT * 0.5f / kPixelsPerUnit;
}  // namespace

float CameraSizeController::SizeForAspect(float aspect) {
    // Written as a negated test so that a NaN aspect also gets the design size.
    if (!(aspect > 1.0f)) return kDesignHalfHeight;
    const float widthFit = static_cast<float>(Constants::DESIGN_WIDTH) / aspect * 0.5f / kPixelsPerUnit;
    // The larger size wins, so neither design dimension is cut: at aspect 2 the width needs 4.8,
    // but the height needs 5.4.
    return std::max(widthFit, kDesignHalfHeight);
}

void CameraSizeController::Awake() {
    KavroBehaviour::Awake();
    Fit();
}

void CameraSizeController::Update() {
    if (screenRevision_ != Engine::Screen::Revision()) Fit();
}

void CameraSizeController::Fit() {
    screenRevision_ = Engine::Screen::Revision();
    Engine::Camera* camera = CameraToResize.Get();
    // Order of choice: the scene's camera, the one fitted last time, then the main camera. Once a
    // camera has been fitted, a later change of main camera does not redirect this component while
    // that one exists.
    if (!camera) camera = fitted_.Get();
    if (!camera) camera = Engine::Camera::Main();
    // Before the scene's main camera is awake, the camera beside this component.
    if (!camera) camera = GetGameObject()->GetComponent<Engine::Camera>();
    if (!camera) return;
    fitted_ = camera;
    camera->orthographicSize = SizeForAspect(Engine::Screen::Aspect());
}

ENGINE_COMPONENT(CameraSizeController) {
    t.Base<Kavro::Framework::KavroBehaviour>().Field("CameraToResize", &CameraSizeController::CameraToResize);
}

}  // namespace Lumivarra
