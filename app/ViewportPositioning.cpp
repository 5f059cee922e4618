/*
 * Places the object once, in Start, so it doesn't follow later changes of the camera or of the two
 * fields.
 */
#include "app/ViewportPositioning.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/core/Log.h"

namespace Lumivarra {

void ViewportPositioning::Start() {
    KavroBehaviour::Start();
    const Engine::Camera* cam = Engine::Camera::Main();
    if (!cam) {
        Engine::Log::Warning("ViewportPositioning: no main camera; the object stays where it is");
        return;
    }
    // The third component is the distance from the camera; the default 0.5, 0.5 puts the object in
    // the middle of the view.
    GetTransform()->SetPosition(cam->ViewportToWorldPoint(Engine::Vec3(ViewportX, ViewportY, DISTANCE)));
}

ENGINE_COMPONENT(ViewportPositioning) {
    t.Base<Kavro::Framework::KavroBehaviour>()
        .Field("ViewportX", &ViewportPositioning::ViewportX)
        .Field("ViewportY", &ViewportPositioning::ViewportY);
}

}  // namespace Lumivarra
