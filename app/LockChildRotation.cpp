/*
 * Writes back the rotation taken in Awake; using LateUpdate lets a parent turned in Update move
 * first, so the correction holds for that frame.
 */
#include "app/LockChildRotation.h"

#include "engine/core/Transform.h"
#include "engine/reflect/ComponentRegistry.h"

namespace Lumivarra {

void LockChildRotation::Awake() {
    KavroBehaviour::Awake();
    savedRotation = GetTransform()->GetRotation();
}

void LockChildRotation::LateUpdate() { GetTransform()->SetRotation(savedRotation); }

ENGINE_COMPONENT(LockChildRotation) { t.Base<Kavro::Framework::KavroBehaviour>(); }

}  // namespace Lumivarra
