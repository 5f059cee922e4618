#pragma once
// RevealingLightRotation: like LockChildRotation, but the world rotation is
// saved at the first frame (after the scene has turned the light, e.g.
// RotateAround's look-at) and restored after every frame's updates.
#include "engine/core/Math.h"
#include "framework/KavroBehaviour.h"

namespace Lumivarra {

// Fixed world orientation from the first frame (see the header comment).
class RevealingLightRotation : public Kavro::Framework::KavroBehaviour {
public:
    Engine::Quat initRotation{1, 0, 0, 0};

    void Start() override;
    void LateUpdate() override;
};

}  // namespace Lumivarra
