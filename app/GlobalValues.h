#pragma once
// GlobalValues: the one live, user-adjustable value of the orbit scenes, on
// the main camera: the speed factor of all orbital motion, which follows the
// on-screen speed slider every frame. Movers read it from the main camera.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Lumivarra {

// A control with a current value that GlobalValues follows (the orbit
// scene's speed slider implements it).
class ISpeedControl {
public:
    virtual ~ISpeedControl() = default;
    // The control's current value.
    virtual float GetValue() const = 0;
};

// The orbit speed factor on the main camera (see the header comment).
class GlobalValues : public Engine::Component {
public:
    // Speed factor of all orbital motion (1 = the authored speeds).
    float globalPlanetRotationAroundSun = 1.0f;
    // Scene data: the object carrying the speed slider (a component that
    // implements ISpeedControl); none leaves the factor as it is.
    Engine::WeakRef<Engine::GameObject> solarSystemSpeedSlider;

    // Copies the slider's value into the factor.
    void Update() override;

    // The GlobalValues on the main camera's object, or null.
    static GlobalValues* OnMainCamera();
};

}  // namespace Lumivarra
