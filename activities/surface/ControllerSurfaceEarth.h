#pragma once
// ControllerSurfaceEarth: the controller of "Surface_Scene_Earth". On "evSurfaceEarthRain" the Rain
// particles start after 3.5 s and RainSound after 5 s; the button is hidden
// 0.5 s after the event (DisableButton). Back stops RainSound.
#include "activities/surface/ControllerSurfaceTimed.h"
namespace Engine {
class AudioSource;
class ParticleSystem;
class PlayableDirector;
}  // namespace Engine

namespace Lumivarra {

// The Earth surface controller (see the header comment).
class ControllerSurfaceEarth : public ControllerSurfaceTimed {
public:
    Engine::WeakRef<Engine::ParticleSystem> Rain;
    Engine::WeakRef<Engine::AudioSource> RainSound;
    ControllerSurfaceEarth();
    const Kavro::Framework::EventBase* SurfaceEvent() const override;

protected:
    bool GuardsRepress() const override { return true; }
    bool HidesButtonAtOnce() const override { return false; }
    void RunEffect() override;
    std::vector<const Kavro::Framework::EventBase*> OtherEvents() const override;
    void OnOtherEvent(const Kavro::Framework::EventBase* e) override;
};

}  // namespace Lumivarra
