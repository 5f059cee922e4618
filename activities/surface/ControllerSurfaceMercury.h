#pragma once
// ControllerSurfaceMercury: the controller of "Surface_Scene_Mercury". The crater event only starts the
// button timer (the falling rock is an animation on a CASurfaceObject); the
// rock's clip throws "evMercuryEndRock" at the impact, which plays Impact, the
// ShockWave 0.1 s and the Smoke 0.2 s later whatever isActive says. Back stops
// Impact.
#include "activities/surface/ControllerSurfaceTimed.h"
namespace Engine {
class AudioSource;
class ParticleSystem;
class PlayableDirector;
}  // namespace Engine

namespace Lumivarra {

// The Mercury surface controller (see the header comment).
class ControllerSurfaceMercury : public ControllerSurfaceTimed {
public:
    Engine::WeakRef<Engine::AudioSource> Impact;
    Engine::WeakRef<Engine::ParticleSystem> ShockWave;
    Engine::WeakRef<Engine::ParticleSystem> Smoke;
    ControllerSurfaceMercury();
    const Kavro::Framework::EventBase* SurfaceEvent() const override;

protected:
    bool GuardsRepress() const override { return true; }
    void RunEffect() override;
    std::vector<const Kavro::Framework::EventBase*> OtherEvents() const override;
    void OnOtherEvent(const Kavro::Framework::EventBase* e) override;
};

}  // namespace Lumivarra
