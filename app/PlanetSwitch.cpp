/*
 * Turns a body's name into settings for the camera control and the sunlight. Start caches the
 * control found on the main camera; AssignPlanetCameraCoordinates writes to it, and the control
 * applies target and distance in its own LateUpdate. ChangeSatellites takes the longer way through
 * PlanetInfo, whose text loading calls back into AssignPlanetCameraCoordinates of the switch it
 * holds.
 */
#include "app/PlanetSwitch.h"

#include "app/PlanetInfo.h"
#include "app/RotationAroundPlanet.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/Text.h"

namespace Lumivarra {

void PlanetSwitch::Start() {
    KavroBehaviour::Start();
    if (Engine::GameObject* cam = Engine::GameObject::FindWithTag("MainCamera"))
        control = Engine::WeakRef<RotationAroundPlanet>(cam->GetComponent<RotationAroundPlanet>());
}

void PlanetSwitch::AssignPlanetCameraCoordinates(const std::string& name) {
    Engine::GameObject* body = Engine::GameObject::Find(name);
    // An unknown name changes nothing: planetName, the camera and the light keep the previous
    // body's state.
    if (!body) return;
    planetName = name;
    const float scale = body->GetTransform()->GetLocalScale().x;
    Engine::Transform* parent = body->GetTransform()->GetParent();
    // Only the direct parent's scale counts; a root body uses 1.
    const float parentScale = parent ? parent->GetLocalScale().x : 1.0f;
    if (RotationAroundPlanet* c = control.Get()) {
        c->target = Engine::WeakRef<Engine::Transform>(body->GetTransform());
        // With the default bases, a body of scale 2 under a parent of scale 3 gets distance 15,
        // sensitivity 0.2 and nearest zoom 4.6.
        c->distance = baseDistance * scale * parentScale;
        c->zoomSensitivity = baseScrollSpeed * scale;
        c->minZoom = scale * 2.3f;
        if (auto* cam = c->GetGameObject()->GetComponent<Engine::Camera>()) cam->fieldOfView = c->defaultFieldOfView;
    }
    if (Engine::Light* light = SunLight.Get()) light->SetEnabled(name != "Sun");
}

void PlanetSwitch::ChangeSatellites(const std::string& planet) {
    // Any other planet name gives no picker, and the call ends without effect.
    Engine::Text* picker = planet == "Mars" ? marsSatellites.Get() : planet == "Jupiter" ? jupiterSatellites.Get() : nullptr;
    if (!picker) return;
    Engine::GameObject* cam = Engine::GameObject::FindWithTag("MainCamera");
    if (PlanetInfo* viewer = cam ? cam->GetComponent<PlanetInfo>() : nullptr) viewer->LoadTextToScrollBar(picker->text);
}

ENGINE_COMPONENT(PlanetSwitch) {
    t.Base<Kavro::Framework::KavroBehaviour>()
        .Field("baseDistance", &PlanetSwitch::baseDistance)
        .Field("baseScrollSpeed", &PlanetSwitch::baseScrollSpeed)
        .Field("marsSatellites", &PlanetSwitch::marsSatellites)
        .Field("jupiterSatellites", &PlanetSwitch::jupiterSatellites);
}

}  // namespace Lumivarra
