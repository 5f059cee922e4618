#pragma once
// ControllerSurfaceNeptune: the controller of "Surface_Scene_Neptune". On "evSurfaceNeptuneWind" the three
// cloud systems Nubi1, Nubi2 and Nubi3 play.
#include "activities/surface/ControllerSurfaceTimed.h"
namespace Engine {
class AudioSource;
class ParticleSystem;
class PlayableDirector;
}  // namespace Engine

namespace Lumivarra {

// The Neptune surface controller (see the header comment).
class ControllerSurfaceNeptune : public ControllerSurfaceTimed {
public:
    Engine::WeakRef<Engine::ParticleSystem> Nubi1;
    Engine::WeakRef<Engine::ParticleSystem> Nubi2;
    Engine::WeakRef<Engine::ParticleSystem> Nubi3;
    ControllerSurfaceNeptune();
    const Kavro::Framework::EventBase* SurfaceEvent() const override;

protected:
    bool GuardsRepress() const override { return false; }
    void RunEffect() override;
};

}  // namespace Lumivarra
