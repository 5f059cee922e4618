#pragma once
// ControllerSurfaceSun: the controller of "Surface_Scene_Sun". On "evSurfaceSunCME" the near
// burst Vicino and the far one Lontano play, Explosion1 at once and Explosion2
// 1.5 s later; re-presses wait for the button.
#include "activities/surface/ControllerSurfaceTimed.h"
namespace Engine {
class AudioSource;
class ParticleSystem;
class PlayableDirector;
}  // namespace Engine

namespace Lumivarra {

// The Sun surface controller (see the header comment).
class ControllerSurfaceSun : public ControllerSurfaceTimed {
public:
    Engine::WeakRef<Engine::ParticleSystem> Vicino;
    Engine::WeakRef<Engine::ParticleSystem> Lontano;
    Engine::WeakRef<Engine::AudioSource> Explosion1;
    Engine::WeakRef<Engine::AudioSource> Explosion2;
    ControllerSurfaceSun();
    const Kavro::Framework::EventBase* SurfaceEvent() const override;

protected:
    bool GuardsRepress() const override { return true; }
    void RunEffect() override;
};

}  // namespace Lumivarra
