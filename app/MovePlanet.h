#pragma once
// MovePlanet: moves its object along the path of the PathCreator on `Orbit`,
// one GetNextInterpolatedPoint step per frame, at world depth -2. The path's
// points are in the Orbit object's frame: its position, rotation and scale
// apply (an Orbit at the origin, unturned and unscaled, puts the object at
// the path's (x, y)), so the path moves and zooms with a view it belongs to.
// UpdateSpeed(v) scales the authored Speed by v (a slider's value). The
// speed before the first UpdateSpeed is Speed x StartValue (default 1), so a
// scene whose speed control starts below its top can start the path in step
// with it.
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
    float StartValue = 1.0f;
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
