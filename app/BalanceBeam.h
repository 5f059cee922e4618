#pragma once
// BalanceBeam: the beam and pans of the mass scene follow the bodies. The
// picker's bodies sit over their plates (LeftBox, RightBox), `beamAbove`
// below the beam's hooks, and the scene controller moves them up and down;
// each frame this tilts the beam about its pivot (midway between the plates,
// beamAbove over them) so that each hook stands at its body's height plus
// beamAbove, and hangs each pan from its hook (the pan's origin is its hook).
// An empty plate's pan mirrors the other one, as on a real balance; with both
// plates empty the beam settles back to level at settleSpeed.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class GameObject;
}

namespace Lumivarra {

class ControllerScrollPanel;

// The mass scene's balance (see the header comment).
class BalanceBeam : public Engine::Component {
public:
    // ----- scene data -----
    Engine::WeakRef<ControllerScrollPanel> Controller;
    Engine::WeakRef<Engine::GameObject> Beam, LeftPan, RightPan;
    float beamAbove = 2.4f;    // world units from a body's centre up to its hook
    float settleSpeed = 2.0f;  // world units per second an empty balance levels at

    // ----- run time -----
    float leftOffset = 0.0f, rightOffset = 0.0f;  // hooks' heights from where they are when level
    float angle = 0.0f;                           // beam's tilt, degrees (positive: right end up)

    void LateUpdate() override;
};

}  // namespace Lumivarra
