#pragma once
// CircularMovement: places its object on a circle of `Radius` about its
// parent, local (cos a x Radius, sin a x Radius) with the angle a in radians.
// While active the angle grows by frame time x Speed and wraps after a full
// turn (2 pi), so the motion never jumps. It starts stopped, already placed
// at startingAngle; ActivateMovement / StopMovement start and stop it.
#include "framework/KavroBehaviour.h"

namespace Lumivarra {

// Circle mover (see the header comment).
class CircularMovement : public Kavro::Framework::KavroBehaviour {
public:
    float Speed = 0.0f;          // radians per second; 0 means 1
    float Radius = 0.0f;         // world units; 0 means 1
    float startingAngle = 0.0f;  // radians
    float angle = 0.0f;
    bool moving = false;

    void Start() override;
    void Update() override;
    void ActivateMovement();
    void StopMovement();

private:
    void Place();
};

}  // namespace Lumivarra
