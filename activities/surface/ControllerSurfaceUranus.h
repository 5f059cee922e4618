#pragma once
// ControllerSurfaceUranus: the controller of "Surface_Scene_Uranus". On "evSurfaceUranusFreezing"
// FreezingAudio starts after 2 s (the frost is animated by CASurfaceObjects).
// Back stops it.
#include "activities/surface/ControllerSurfaceTimed.h"
namespace Engine {
class AudioSource;
class ParticleSystem;
class PlayableDirector;
}  // namespace Engine

namespace Lumivarra {

// The Uranus surface controller (see the header comment).
class ControllerSurfaceUranus : public ControllerSurfaceTimed {
public:
    Engine::WeakRef<Engine::AudioSource> FreezingAudio;
    ControllerSurfaceUranus();
    const Kavro::Framework::EventBase* SurfaceEvent() const override;

protected:
    bool GuardsRepress() const override { return false; }
    void RunEffect() override;
    std::vector<const Kavro::Framework::EventBase*> OtherEvents() const override;
    void OnOtherEvent(const Kavro::Framework::EventBase* e) override;
};

}  // namespace Lumivarra
