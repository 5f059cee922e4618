#pragma once
// ControllerSurfaceMoon: the controller of "Surface_Scene_Moon". Each
// "evSurfaceMoonLEM" switches the lander's engine: off -> on plays the
// reactor particles Reattore, Smoke and SmokeSoft and the LemAudio loop; on ->
// off stops them. No button timer (the button stays and toggles). Back stops
// LemAudio.
#include "activities/surface/ControllerSurface.h"

namespace Lumivarra {

// The Moon surface controller (see the header comment).
class ControllerSurfaceMoon : public ControllerSurface {
public:
    Engine::WeakRef<Engine::ParticleSystem> Reattore;
    Engine::WeakRef<Engine::ParticleSystem> Smoke;
    Engine::WeakRef<Engine::ParticleSystem> SmokeSoft;
    Engine::WeakRef<Engine::AudioSource> LemAudio;
    // The engine's state: false (off) at start.
    bool isOn = false;

    const Kavro::Framework::EventBase* SurfaceEvent() const override;

protected:
    void OnSurfaceEvent() override;
    std::vector<const Kavro::Framework::EventBase*> OtherEvents() const override;
    void OnOtherEvent(const Kavro::Framework::EventBase* e) override;
};

}  // namespace Lumivarra
