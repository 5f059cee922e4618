#pragma once
// CometParticles: shows a comet's tail only near its target (the Sun). Each
// frame it plays the tail (Coda) while the distance in the x-y plane to
// `target` is at most Multiplier x TRAIL_DISTANCE world units and stops it
// beyond. The two-finger zoom sets Multiplier to its scale, so the threshold
// follows the zoom (SetZoomMultiplier).
//
// Tail (optional, scene data): an object whose local +x is the tail's
// direction; every frame it is turned about the view axis (world z) so that
// the tail points away from `target`, as a comet's does from the Sun.
#include "engine/core/Object.h"
#include "framework/KavroBehaviour.h"
#include "input/IZoomFollower.h"

namespace Engine {
class GameObject;
class ParticleSystem;
}  // namespace Engine

namespace Lumivarra {

// Distance-switched comet tail (see the header comment).
class CometParticles : public Kavro::Framework::KavroBehaviour, public Kavro::Framework::IZoomFollower {
public:
    static constexpr float TRAIL_DISTANCE = 8.3f;

    float Multiplier = 1.0f;
    Engine::WeakRef<Engine::ParticleSystem> Coda;
    Engine::WeakRef<Engine::GameObject> target;
    Engine::WeakRef<Engine::GameObject> Tail;
    bool active = false;

    void Update() override;
    // Plays the tail unless it is already on.
    void Activate();
    // Stops it if it is on.
    void Deactivate();
    void SetZoomMultiplier(float multiplier) override { Multiplier = multiplier; }
    // Turns Tail away from the target (nothing when either is missing or they coincide).
    void PointTailAway();
};

}  // namespace Lumivarra
