#pragma once
// PlanetSwitch: points the orbiting inspection camera (RotationAroundPlanet on
// the camera tagged "MainCamera", found at start) at a named body: target,
// distance baseDistance x the body's x scale x its parent's, zoom sensitivity
// baseScrollSpeed x its x scale, nearest zoom its x scale x 2.3, the camera's
// field of view back to the control's default; the light SunLight off for
// "Sun" (it lights itself) and on for any other body. ChangeSatellites loads,
// through the viewer, the text named by the caption of Mars's or Jupiter's
// satellite picker.
#include <string>

#include "engine/core/Object.h"
#include "framework/KavroBehaviour.h"

namespace Engine {
class Light;
class Text;
}  // namespace Engine

namespace Lumivarra {

class RotationAroundPlanet;

// Camera set-up of the body text viewer (see the header comment).
class PlanetSwitch : public Kavro::Framework::KavroBehaviour {
public:
    std::string planetName;
    float baseDistance = 2.5f;
    float baseScrollSpeed = 0.1f;
    Engine::WeakRef<Engine::Light> SunLight;
    // The satellite pickers' captions (the name of the satellite chosen).
    Engine::WeakRef<Engine::Text> marsSatellites;
    Engine::WeakRef<Engine::Text> jupiterSatellites;
    Engine::WeakRef<RotationAroundPlanet> control;

    void Start() override;
    void AssignPlanetCameraCoordinates(const std::string& name);
    void ChangeSatellites(const std::string& planet);
};

}  // namespace Lumivarra
