#pragma once
// SubEmitterController: a pop for every new particle burst. Each frame, if
// the particle system on its object holds more particles than at the last
// frame, it plays `scoppio` through the SoundPlayer on its object.
#include <memory>

#include "engine/core/Object.h"
#include "framework/KavroBehaviour.h"

namespace Engine {
class AudioClip;
class ParticleSystem;
}  // namespace Engine

namespace Kavro::Framework {
class SoundPlayer;
}

namespace Lumivarra {

// Sound on particle births (see the header comment).
class SubEmitterController : public Kavro::Framework::KavroBehaviour {
public:
    std::shared_ptr<Engine::AudioClip> scoppio;
    // Run time: taken from the object at the first frame.
    Engine::WeakRef<Engine::ParticleSystem> pSystem;
    Engine::WeakRef<Kavro::Framework::SoundPlayer> player;
    int numberOfParticles = 0;

    void Start() override;
    void Update() override;
};

}  // namespace Lumivarra
