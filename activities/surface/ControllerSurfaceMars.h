#pragma once
// ControllerSurfaceMars: the controller of "Surface_Scene_Mars". On "evSurfaceMarsRover" FirstBeep
// plays at once and SecondBeep 6.8 s later (the rover's drive is an animation
// on a CASurfaceObject).
#include "activities/surface/ControllerSurfaceTimed.h"
namespace Engine {
class AudioSource;
class ParticleSystem;
class PlayableDirector;
}  // namespace Engine

namespace Lumivarra {

// The Mars surface controller (see the header comment).
class ControllerSurfaceMars : public ControllerSurfaceTimed {
public:
    Engine::WeakRef<Engine::AudioSource> FirstBeep;
    Engine::WeakRef<Engine::AudioSource> SecondBeep;
    ControllerSurfaceMars();
    const Kavro::Framework::EventBase* SurfaceEvent() const override;

protected:
    bool GuardsRepress() const override { return true; }
    void RunEffect() override;
};

}  // namespace Lumivarra
