#pragma once
// EmitterController: starts and stops a particle system on request (scene
// controls, animation events); disabling the component stops it too.
#include "engine/core/Object.h"
#include "framework/KavroBehaviour.h"

namespace Engine {
class ParticleSystem;
}

namespace Lumivarra {

// Particle switch (see the header comment).
class EmitterController : public Kavro::Framework::KavroBehaviour {
public:
    Engine::WeakRef<Engine::ParticleSystem> pSystem;
    bool inPlay = false;

    void OnDisable() override;
    // Plays the system unless it is already playing.
    void StartEmitter();
    // Stops it if it is playing.
    void StopEmitter();
};

}  // namespace Lumivarra
