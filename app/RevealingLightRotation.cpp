/*
 * Saves the object's world rotation in Start and writes it back in each LateUpdate, undoing turns
 * made during Update, for instance by a rotating parent.
 */
#include "app/RevealingLightRotation.h"

#include "engine/core/Transform.h"
#include "engine/reflect/ComponentRegistry.h"

namespace Lumivarra {

void RevealingLightRotation::Start() {
    KavroBehaviour::Start();
    initRotation = GetTransform()->GetRotation();
}

void RevealingLightRotation::LateUpdate() { GetTransform()->SetRotation(initRotation); }

ENGINE_COMPONENT(RevealingLightRotation) { t.Base<Kavro::Framework::KavroBehaviour>(); }

}  // namespace Lumivarra
