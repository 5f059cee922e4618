#pragma once
// ScreenLabelFollower: keeps an interface element (a label, a marker) over a
// scene object that moves, e.g. the name under a body of the menu strip.
// After every frame's updates it places its rectangle at the main camera's
// screen point of Target + Offset (world units). The element must sit in a
// full-screen container of the root canvas (centre anchors); the conversion
// uses that canvas's scale factor.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/KavroBehaviour.h"

namespace Engine {
class GameObject;
}

namespace Lumivarra {

// Interface element pinned to a scene object (see the header comment).
class ScreenLabelFollower : public Kavro::Framework::KavroBehaviour {
public:
    Engine::WeakRef<Engine::GameObject> Target;
    Engine::Vec3 Offset{0};

    void LateUpdate() override;
};

}  // namespace Lumivarra
