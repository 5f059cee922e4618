/*
 * Turns an image's fill amount into an angle each frame and rotates the gauge's handle by it.
 */
#include "app/AxisButton.h"

#include "engine/core/Transform.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Lumivarra {

void AxisButton::Update() {
    Engine::Image* arc = Axis.Get();
    if (!arc) return;
    // A fill of 0.25 gives 45 degrees. The angle is stored even without a handle, because
    // AxisFollower reads it.
    angle = arc->GetFillAmount() * 180.0f;
    if (Engine::RectTransform* handle = btn_rect.Get()) handle->GetTransform()->SetEulerAngles(Engine::Vec3(0.0f, 0.0f, -angle));
}

ENGINE_COMPONENT(AxisButton) {
    t.Base<Kavro::Framework::KavroBehaviour>()
        .Field("Axis", &AxisButton::Axis)
        .Field("btn_rect", &AxisButton::btn_rect);
}

}  // namespace Lumivarra
