/*
 * Walks up the transforms from an object to decide whether its controls may react, and registers
 * the group's fields for reflection.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/ComponentRegistry.h"

namespace Engine {

bool CanvasGroup::IsInteractable(const GameObject* object) {
    for (const Transform* t = object ? object->GetTransform() : nullptr; t; t = t->GetParent()) {
        bool stop = false;
        for (CanvasGroup* g : t->GetGameObject()->GetComponents<CanvasGroup>()) {
            if (!g->IsEnabled()) continue;
            if (!g->interactable) return false;
            // Only noted here, so the remaining groups on this same object are still checked
            // before the walk stops below its parents.
            if (g->ignoreParentGroups) stop = true;
        }
        if (stop) break;
    }
    return true;
}

ENGINE_COMPONENT(CanvasGroup) {
    t.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

}  // namespace Engine
