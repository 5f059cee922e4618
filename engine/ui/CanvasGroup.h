#pragma once
// CanvasGroup: fades and gates a whole UI subtree at once.
#include "engine/core/Component.h"

namespace Engine {

class GameObject;

// Applies to its object and every descendant.
class CanvasGroup : public Component {
public:
    // Multiplies the alpha of every graphic below (0..1).
    float alpha = 1.0f;
    // Whether controls below react (sliders and toggles read it through
    // IsInteractable; the event system does not select non-interactable ones).
    bool interactable = true;
    // Whether graphics below take pointer hits; off lets hits pass through to
    // whatever is underneath.
    bool blocksRaycasts = true;
    // Start afresh: groups above this one are not applied.
    bool ignoreParentGroups = false;

    float GetAlpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a; }

    // Whether every enabled group on `object` and its ancestors (up to one
    // that ignores its parents) is interactable. True for a null object.
    static bool IsInteractable(const GameObject* object);
};

}  // namespace Engine
