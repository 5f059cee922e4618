#pragma once
// ControllerSurfaceVenus: the controller of "Surface_Scene_Venus". On "evSurfaceVenusThunder" the
// Thunder timeline plays (bolts, flashes and thunder).
#include "activities/surface/ControllerSurfaceTimed.h"
namespace Engine {
class AudioSource;
class ParticleSystem;
class PlayableDirector;
}  // namespace Engine

namespace Lumivarra {

// The Venus surface controller (see the header comment).
class ControllerSurfaceVenus : public ControllerSurfaceTimed {
public:
    Engine::WeakRef<Engine::PlayableDirector> Thunder;
    ControllerSurfaceVenus();
    const Kavro::Framework::EventBase* SurfaceEvent() const override;

protected:
    bool GuardsRepress() const override { return true; }
    void RunEffect() override;
};

}  // namespace Lumivarra
