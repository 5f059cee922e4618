/*
 * Plays and stops a referenced particle system through two reflected methods, and stops it again
 * when the component is disabled.
 */
#include "app/EmitterController.h"

#include "engine/render/ParticleSystem.h"
#include "engine/reflect/ComponentRegistry.h"

namespace Lumivarra {

void EmitterController::OnDisable() {
    KavroBehaviour::OnDisable();
    StopEmitter();
}

void EmitterController::StartEmitter() {
    Engine::ParticleSystem* ps = pSystem.Get();
    if (!ps || ps->IsPlaying()) return;
    ps->Play();
    // Set only when this call started the system; one that was already playing leaves the flag as
    // it was.
    inPlay = true;
}

void EmitterController::StopEmitter() {
    Engine::ParticleSystem* ps = pSystem.Get();
    // Cleared before the check, so the flag drops even when the system is gone.
    inPlay = false;
    if (ps && ps->IsPlaying()) ps->Stop();
}

ENGINE_COMPONENT(EmitterController) {
    t.Base<Kavro::Framework::KavroBehaviour>()
        .Field("pSystem", &EmitterController::pSystem)
        .Method("StartEmitter", &EmitterController::StartEmitter)
        .Method("StopEmitter", &EmitterController::StopEmitter);
}

}  // namespace Lumivarra
