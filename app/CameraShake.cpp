/*
 * Shakes a target object by placing it at random offsets around a saved position. Awake settles
 * which object that is, Shake picks the strength, and ShakeRoutine runs frame by frame until
 * shakeDuration has passed, then puts the object back.
 */
#include "app/CameraShake.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/ComponentRegistry.h"

namespace Lumivarra {

void CameraShake::Awake() {
    KavroBehaviour::Awake();
    // Only an unset reference is replaced, so a target chosen in the scene is kept.
    if (!camTransform) camTransform = Engine::WeakRef<Engine::GameObject>(GetGameObject());
}

void CameraShake::Shake(bool BigShake) { StartRoutine(ShakeRoutine(BigShake ? shakeAmountBig : shakeAmountLow)); }

Engine::Routine CameraShake::ShakeRoutine(float amount) {
    Engine::GameObject* target = camTransform.Get();
    if (!target) co_return;
    originalPos = target->GetTransform()->GetPosition();
    const double start = Engine::Time::TimeSinceStart();
    // With a duration of 0 the loop body never runs and the saved position is simply written back.
    while (Engine::Time::TimeSinceStart() - start < shakeDuration) {
        // The target is looked up again each frame, since it may be destroyed while the routine
        // waits.
        target = camTransform.Get();
        if (!target) co_return;
        // Offsets start from originalPos, not from the current position, so they do not add up
        // into a drift.
        target->GetTransform()->SetPosition(originalPos + Engine::Random::InsideUnitSphere() * amount);
        co_await Engine::NextFrame{};
    }
    if ((target = camTransform.Get())) target->GetTransform()->SetPosition(originalPos);
}

ENGINE_COMPONENT(CameraShake) {
    t.Base<Kavro::Framework::KavroBehaviour>()
        .Field("camTransform", &CameraShake::camTransform)
        .Field("shakeDuration", &CameraShake::shakeDuration)
        .Field("shakeAmountBig", &CameraShake::shakeAmountBig)
        .Field("shakeAmountLow", &CameraShake::shakeAmountLow)
        .Field("decreaseFactor", &CameraShake::decreaseFactor)
        .Method("Shake", &CameraShake::Shake);
}

}  // namespace Lumivarra
