/*
 * Watches the particle count from frame to frame and plays the clip once when it has grown,
 * however many particles were added.
 */
#include "app/SubEmitterController.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/reflect/ComponentRegistry.h"
#include "ui/SoundPlayer.h"

namespace Lumivarra {

void SubEmitterController::Start() {
    KavroBehaviour::Start();
    pSystem = Engine::WeakRef<Engine::ParticleSystem>(GetGameObject()->GetComponent<Engine::ParticleSystem>());
    player = Engine::WeakRef<Kavro::Framework::SoundPlayer>(GetGameObject()->GetComponent<Kavro::Framework::SoundPlayer>());
}

void SubEmitterController::Update() {
    const Engine::ParticleSystem* ps = pSystem.Get();
    if (!ps) return;
    const int count = ps->ParticleCount();
    if (count > numberOfParticles)
        if (Kavro::Framework::SoundPlayer* p = player.Get(); p && scoppio) p->PlayAlreadySetClip(scoppio);
    // Stored on falls as well as rises: after a drop from 5 to 2, a rise to 3 sounds again. A
    // frame whose deaths match its births stays silent.
    numberOfParticles = count;
}

ENGINE_COMPONENT(SubEmitterController) {
    t.Base<Kavro::Framework::KavroBehaviour>().Field("scoppio", &SubEmitterController::scoppio);
}

}  // namespace Lumivarra
