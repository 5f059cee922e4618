/*
 * Advances a body along its orbit and around its own axis each frame. Start caches the
 * GlobalValues whose factor scales both movements in Update, so changing that factor speeds up or
 * slows down orbit and spin together, and 0 stops both.
 */
#include "app/RotateAround.h"

#include "app/GlobalValues.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/core/Log.h"

namespace Lumivarra {

void RotateAround::Start() {
    KavroBehaviour::Start();
    globals_ = Engine::WeakRef<GlobalValues>(GlobalValues::OnMainCamera());
    if (!globals_) Engine::Log::Warning("RotateAround: no GlobalValues on the main camera; speed factor 1");
    // This overwrites any value from scene data. It is the inverse of the ratio Update uses: a
    // period of 730.5 days with the default year gives 2 here, but a factor of 0.5 for the orbit
    // angle.
    rotationAroundPlanetSpeed = rotationAroundSunDays / defaultEarthYear;
    if (Engine::GameObject* light = revealingLight.Get())
        light->GetTransform()->LookAt(GetTransform()->GetPosition());
}

void RotateAround::Update() {
    const float dt = Engine::Time::DeltaTime();
    const GlobalValues* globals = globals_.Get();
    // The factor is read anew each frame, so changes at run time take effect at once.
    const float g = globals ? globals->globalPlanetRotationAroundSun : 1.0f;
    Engine::Transform* tf = GetTransform();
    // A zero period would give an infinite angle.
    if (const Engine::GameObject* centre = centerMass.Get(); centre && rotationAroundSunDays != 0.0f)
        tf->RotateAround(centre->GetTransform()->GetPosition(), Engine::Vec3(0, 1, 0),
                         defaultEarthYear / rotationAroundSunDays * g * dt * dt);
    // The spin needs no centerMass, so a body without one still turns in place. At a frame time of
    // 0.02, speed 10 and factor 1 it turns by -0.2 degrees.
    tf->Rotate(Engine::Vec3(0.0f, -dt * planetSpeedRotation * g, 0.0f));
}

ENGINE_COMPONENT(RotateAround) {
    t.Base<Kavro::Framework::KavroBehaviour>()
        .Field("centerMass", &RotateAround::centerMass)
        .Field("revealingLight", &RotateAround::revealingLight)
        .Field("rotationAroundSunDays", &RotateAround::rotationAroundSunDays)
        .Field("defaultEarthYear", &RotateAround::defaultEarthYear)
        .Field("planetSpeedRotation", &RotateAround::planetSpeedRotation)
        .Field("satelliteOrbitDistance", &RotateAround::satelliteOrbitDistance)
        .Field("planetSunDistance", &RotateAround::planetSunDistance)
        .Field("rotationAroundPlanetSpeed", &RotateAround::rotationAroundPlanetSpeed);
}

}  // namespace Lumivarra
