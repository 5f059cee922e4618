#pragma once
// ControllerSurfacePluto: the controller of "Surface_Scene_Pluto". On "evSurfacePlutoNewHorizon" the
// probe's DoubleBeep starts at volume 0.05 and swells as it passes (0.1 at
// 1.5 s, 0.17 at 3.1, 0.25 at 4.9, then 0.15, 0.1, 0.05 at 6.4, 7.9, 9.1 s)
// until it stops at 10.6 s; TransitionNewHorizon plays at 1.6 s. Back stops
// both.
#include "activities/surface/ControllerSurfaceTimed.h"
namespace Engine {
class AudioSource;
class ParticleSystem;
class PlayableDirector;
}  // namespace Engine

namespace Lumivarra {

// The Pluto surface controller (see the header comment).
class ControllerSurfacePluto : public ControllerSurfaceTimed {
public:
    Engine::WeakRef<Engine::AudioSource> DoubleBeep;
    Engine::WeakRef<Engine::AudioSource> TransitionNewHorizon;
    ControllerSurfacePluto();
    const Kavro::Framework::EventBase* SurfaceEvent() const override;
    Engine::Routine SetVolumeDoubleBeepNewHorizon();
protected:
    bool GuardsRepress() const override { return false; }
    void RunEffect() override;
    std::vector<const Kavro::Framework::EventBase*> OtherEvents() const override;
    void OnOtherEvent(const Kavro::Framework::EventBase* e) override;
};

}  // namespace Lumivarra
