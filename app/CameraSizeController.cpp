#include "app/CameraSizeController.h"

#include "app/Constants.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"

namespace Lumivarra {

float CameraSizeController::SizeForAspect(float aspect) {
    if (!(aspect > 1.0f)) return 5.4f;
    return static_cast<float>(Constants::DESIGN_WIDTH) / aspect * 0.5f / 100.0f;
}

void CameraSizeController::Awake() {
    KavroBehaviour::Awake();
    Engine::Camera* camera = CameraToResize.Get();
    if (!camera) camera = GetGameObject()->GetComponent<Engine::Camera>();
    if (!camera) camera = Engine::Camera::Main();
    if (!camera) return;
    camera->orthographicSize = SizeForAspect(Engine::Screen::Aspect());
}

ENGINE_COMPONENT(CameraSizeController) {
    t.Base<Kavro::Framework::KavroBehaviour>().Field("CameraToResize", &CameraSizeController::CameraToResize);
}

}  // namespace Lumivarra
