#pragma once
// RotateAround: a body on its orbit. Each frame it orbits centerMass about
// the world up axis by (defaultEarthYear / rotationAroundSunDays) x g x
// (frame time)^2 degrees and spins about its own up axis by -frame time x
// planetSpeedRotation x g degrees, g being the orbit speed factor of the
// GlobalValues on the main camera (1 without one). At start it turns
// revealingLight, if set, to look at it.
#include "engine/core/Object.h"
#include "framework/KavroBehaviour.h"

namespace Engine {
class GameObject;
}

namespace Lumivarra {

class GlobalValues;

// Orbit and spin (see the header comment).
class RotateAround : public Kavro::Framework::KavroBehaviour {
public:
    Engine::WeakRef<Engine::GameObject> centerMass;
    Engine::WeakRef<Engine::GameObject> revealingLight;
    float rotationAroundSunDays = 1.0f;
    float defaultEarthYear = 365.25f;
    float planetSpeedRotation = 1.0f;
    float satelliteOrbitDistance = 1.8f;
    float planetSunDistance = 100.0f;
    float rotationAroundPlanetSpeed = 1.0f;

    void Start() override;
    void Update() override;

private:
    Engine::WeakRef<GlobalValues> globals_;
};

}  // namespace Lumivarra
