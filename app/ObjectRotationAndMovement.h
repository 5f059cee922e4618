#pragma once
// ObjectRotationAndMovement: a tumbling rock. After every frame's updates
// each of its three angles grows by its own random value in [0, 1] x
// Rotation_Speed x Rotation_Friction, and the world rotation moves towards
// the rotation with those Euler angles by the fraction frame time x
// Rotation_Smoothness (normalised quaternion interpolation, fraction clamped
// to [0, 1]).
#include "engine/core/Math.h"
#include "framework/KavroBehaviour.h"

namespace Lumivarra {

// Random tumbling (see the header comment).
class ObjectRotationAndMovement : public Kavro::Framework::KavroBehaviour {
public:
    float Rotation_Speed = 1.0f;       // degrees per frame at most, before friction
    float Rotation_Friction = 1.0f;    // factor on the growth
    float Rotation_Smoothness = 1.0f;  // per second
    // Run time: the target Euler angles, degrees.
    float x = 0.0f, y = 0.0f, z = 0.0f;

    void LateUpdate() override;
};

}  // namespace Lumivarra
