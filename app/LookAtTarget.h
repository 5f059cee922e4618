#pragma once
// LookAtTarget: every frame, turns its object's forward axis towards Target
// (world up).
#include "engine/core/Object.h"
#include "framework/KavroBehaviour.h"

namespace Engine {
class GameObject;
}

namespace Lumivarra {

// Faces a target (see the header comment).
class LookAtTarget : public Kavro::Framework::KavroBehaviour {
public:
    Engine::WeakRef<Engine::GameObject> Target;

    void Update() override;
};

}  // namespace Lumivarra
