#pragma once
// CameraShake: shakes an object (its own by default) for shakeDuration
// seconds: every frame the object is placed at its saved position plus a
// random point of the unit ball times the amount (shakeAmountBig or
// shakeAmountLow); at the end the saved position comes back. A shake started
// during another saves the displaced position.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/KavroBehaviour.h"

namespace Engine {
class GameObject;
}

namespace Lumivarra {

// Position shake (see the header comment).
class CameraShake : public Kavro::Framework::KavroBehaviour {
public:
    // Scene data.
    Engine::WeakRef<Engine::GameObject> camTransform;  // the object to shake; own object when not set
    float shakeDuration = 0.0f;                        // seconds
    float shakeAmountBig = 0.7f;                       // world units
    float shakeAmountLow = 0.2f;                       // world units
    float decreaseFactor = 1.0f;                       // kept for scene data; not used
    // Run time: the position restored at the end of a shake.
    Engine::Vec3 originalPos{0};

    void Awake() override;
    void Shake(bool BigShake);

private:
    Engine::Routine ShakeRoutine(float amount);
};

}  // namespace Lumivarra
