/*
 * Copies the speed slider's value into the shared orbit factor on every update and gives other
 * code access to it through the main camera.
 */
#include "app/GlobalValues.h"

#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/Camera.h"

namespace Lumivarra {

void GlobalValues::Update() {
    Engine::GameObject* slider = solarSystemSpeedSlider.Get();
    if (!slider) return;
    // A missing slider or one without an ISpeedControl keeps the last factor.
    if (ISpeedControl* control = slider->GetComponent<ISpeedControl>()) globalPlanetRotationAroundSun = control->GetValue();
}

GlobalValues* GlobalValues::OnMainCamera() {
    Engine::Camera* camera = Engine::Camera::Main();
    // Also null when the camera lacks this component, so callers must check.
    return camera ? camera->GetGameObject()->GetComponent<GlobalValues>() : nullptr;
}

ENGINE_COMPONENT(GlobalValues) {
    t.Field("globalPlanetRotationAroundSun", &GlobalValues::globalPlanetRotationAroundSun)
        .Field("solarSystemSpeedSlider", &GlobalValues::solarSystemSpeedSlider);
}

}  // namespace Lumivarra
