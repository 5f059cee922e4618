#pragma once
// LockChildRotation: keeps its object's world orientation while its parent
// turns: the world rotation saved at creation is restored after every
// frame's updates.
#include "engine/core/Math.h"
#include "framework/KavroBehaviour.h"

namespace Lumivarra {

// Fixed world orientation (see the header comment).
class LockChildRotation : public Kavro::Framework::KavroBehaviour {
public:
    Engine::Quat savedRotation{1, 0, 0, 0};

    void Awake() override;
    void LateUpdate() override;
};

}  // namespace Lumivarra
