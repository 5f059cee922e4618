/*
 * Multiplies the authored local scale by FACTOR once, in Start, so (2, 2, 4) becomes (1, 1, 2).
 */
#include "app/ResizeScale.h"

#include "engine/core/Transform.h"
#include "engine/reflect/ComponentRegistry.h"

namespace Lumivarra {

void ResizeScale::Start() {
    KavroBehaviour::Start();
    Engine::Transform* tf = GetTransform();
    tf->SetLocalScale(tf->GetLocalScale() * FACTOR);
}

ENGINE_COMPONENT(ResizeScale) { t.Base<Kavro::Framework::KavroBehaviour>(); }

}  // namespace Lumivarra
