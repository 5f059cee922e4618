/*
 * Converts a percentage position into a world position once, in Awake, using the main camera's
 * view at that moment. Later changes of the camera or the screen don't move the object again.
 */
#include "app/PositionByScreenSize.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/core/Log.h"

namespace Lumivarra {

void PositionByScreenSize::Awake() {
    KavroBehaviour::Awake();
    const Engine::Camera* cam = Engine::Camera::Main();
    if (!cam) {
        Engine::Log::Warning("PositionByScreenSize: no main camera; the object stays where it is");
        return;
    }
    // Viewport coordinates run from 0 to 1, so 25 percent becomes 0.25. Values outside 0 to 100
    // aren't clamped and land outside the view.
    const Engine::Vec3 world = cam->ViewportToWorldPoint(Engine::Vec3(PercentageX / 100.0f, PercentageY / 100.0f, 0.0f));
    Engine::Transform* tf = GetTransform();
    // Starting from the current position keeps the object's own z; only x and y are replaced.
    Engine::Vec3 p = tf->GetPosition();
    p.x = world.x;
    p.y = world.y;
    if (UseOffset) {
        p.x += OffsetX;
        p.y += OffsetY;
    }
    tf->SetPosition(p);
}

ENGINE_COMPONENT(PositionByScreenSize) {
    t.Base<Kavro::Framework::KavroBehaviour>()
        .Field("PercentageX", &PositionByScreenSize::PercentageX)
        .Field("PercentageY", &PositionByScreenSize::PercentageY)
        .Field("UseOffset", &PositionByScreenSize::UseOffset)
        .Field("OffsetX", &PositionByScreenSize::OffsetX)
        .Field("OffsetY", &PositionByScreenSize::OffsetY);
}

}  // namespace Lumivarra
