#pragma once
// CometParticles: shows a comet's tail only near its target (the Sun). Each
// frame it plays the tail (Coda) while the distance in the x-y plane to
// `target` is at most Multiplier x TRAIL_DISTANCE world units and stops it
// beyond. The two-finger zoom sets Multiplier to its scale, so the threshold
// follows the zoom.
#include "engine/core/Object.h"
#include "framework/KavroBehaviour.h"

namespace Engine {
class GameObject;
class ParticleSystem;
}  // namespace Engine

namespace Lumivarra {

// Distance-switched comet tail (see the header comment).
class CometParticles : public Kavro::Framework::KavroBehaviour {
public:
    static constexpr float TRAIL_DISTANCE = 8.3f;

    float Multiplier = 1.0f;
    Engine::WeakRef<Engine::ParticleSystem> Coda;
    Engine::WeakRef<Engine::GameObject> target;
    bool active = false;

    void Update() override;
    // Plays the tail unless it is already on.
    void Activate();
    // Stops it if it is on.
    void Deactivate();
};

}  // namespace Lumivarra
