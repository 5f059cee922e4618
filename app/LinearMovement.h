#pragma once
// LinearMovement: swings its object's local x between -2 and 2 while active.
// Moving right X grows by frame time x Speed up to 2, where it turns; moving
// left it falls to -2 and turns again. Each half is clamped to its own side
// ([0, 2] right, [-2, 0] left), so the first step after a turn jumps to 0.
// It starts stopped with its 2D circle hit shape disabled; ActivateMovement
// starts it and enables the shape, StopMovement stops both.
#include "engine/core/Object.h"
#include "framework/KavroBehaviour.h"

namespace Engine {
class CircleCollider2D;
}

namespace Lumivarra {

// Back-and-forth mover (see the header comment).
class LinearMovement : public Kavro::Framework::KavroBehaviour {
public:
    float Speed = 0.0f;  // world units per second; 0 means 1
    float X = 0.0f;      // current local x; 0 means 1
    bool GoDx = true;    // moving right
    bool moving = false;

    void Start() override;
    void Update() override;
    void ActivateMovement();
    void StopMovement();

private:
    void SetShapeEnabled(bool enabled);
};

}  // namespace Lumivarra
