#pragma once
// MovePlanet: moves its object along the path of the PathCreator on `Orbit`,
// one GetNextInterpolatedPoint step per frame at (x, y, -2) in world space.
// UpdateSpeed(v) scales the authored Speed by v (a slider's value).
#include "app/CurvePath.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/KavroBehaviour.h"

namespace Engine {
class GameObject;
}

namespace Lumivarra {

// Path follower (see the header comment).
class MovePlanet : public Kavro::Framework::KavroBehaviour {
public:
    static constexpr float DELTA_VELOCITY = 1.0f;
    // World z of the follower.
    static constexpr float DEPTH = -2.0f;

    // Scene data.
    float Speed = 1.0f;
    Engine::WeakRef<Engine::GameObject> Orbit;  // carries the PathCreator
    // Run time.
    CurvePath road;
    float speed = 0.0f;
    Engine::Vec2 nextPoint{0};
    int currentSegment = 0;
    float normalizedPos = 0.0f;

    void Start() override;
    void UpdateSpeed(float value);

private:
    Engine::Routine Follow();
};

}  // namespace Lumivarra
