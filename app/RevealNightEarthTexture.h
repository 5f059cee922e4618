#pragma once
// RevealNightEarthTexture: drives the Earth's day/night blend. At start it
// takes the scene object named "RevealingLight"; each frame, while that
// exists, it places the light 4.3 units behind this object (world z + 4.3)
// and writes "_LightPos" (the light's position) and "_LightDir" (its forward
// axis), both with w = 0, into this object's mesh material.
#include "engine/core/Object.h"
#include "framework/KavroBehaviour.h"

namespace Engine {
class GameObject;
}

namespace Lumivarra {

// Day/night light follower (see the header comment).
class RevealNightEarthTexture : public Kavro::Framework::KavroBehaviour {
public:
    static constexpr const char* LIGHT_NAME = "RevealingLight";
    static constexpr float LIGHT_OFFSET_Z = 4.3f;

    Engine::WeakRef<Engine::GameObject> tfLight;

    void Start() override;
    void Update() override;
};

}  // namespace Lumivarra
