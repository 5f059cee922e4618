#include "app/VelocityBar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/ui/Image.h"

namespace Lumivarra {

void VelocityBar::Start() {
    KavroBehaviour::Start();
    bar = Engine::WeakRef<Engine::Image>(GetGameObject()->GetComponent<Engine::Image>());
    if (!bar) Engine::Log::Warning("VelocityBar " + GetGameObject()->GetName() + ": no Image to fill");
}

void VelocityBar::FillingBar(float value) {
    // A call before the first frame (a slider set by the scene) finds the image itself.
    if (!bar) bar = Engine::WeakRef<Engine::Image>(GetGameObject()->GetComponent<Engine::Image>());
    if (Engine::Image* image = bar.Get()) image->SetFillAmount(value);
}

ENGINE_COMPONENT(VelocityBar) {
    t.Base<Kavro::Framework::KavroBehaviour>().Method("FillingBar", &VelocityBar::FillingBar);
}

}  // namespace Lumivarra
