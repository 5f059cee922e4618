/*
 * Start copies the path from the Orbit object and launches a coroutine that steps along the copy
 * and places the object once a frame. UpdateSpeed changes the step length the coroutine reads on
 * its next pass.
 */
#include "app/MovePlanet.h"

#include "app/PathCreator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/core/Log.h"

namespace Lumivarra {

void MovePlanet::Start() {
    KavroBehaviour::Start();
    speed = Speed * StartValue;
    Engine::GameObject* orbit = Orbit.Get();
    PathCreator* creator = orbit ? orbit->GetComponent<PathCreator>() : nullptr;
    if (!creator) {
        Engine::Log::Warning("MovePlanet: Orbit has no PathCreator; the object stays where it is");
        return;
    }
    road = creator->path;
    StartRoutine(Follow());
}

Engine::Routine MovePlanet::Follow() {
    for (;;) {
        nextPoint = road.GetNextInterpolatedPoint(speed, currentSegment, normalizedPos);
        Engine::Vec3 p(nextPoint.x, nextPoint.y, 0.0f);
        // Orbit is looked up again on every pass, so its current transform applies; without it the
        // raw path point serves as world x and y.
        if (const Engine::GameObject* frame = Orbit.Get()) p = frame->GetTransform()->TransformPoint(p);
        GetTransform()->SetPosition(Engine::Vec3(p.x, p.y, DEPTH));
        co_await Engine::NextFrame{};
    }
}

// Scales the authored Speed, not the current one, so repeated calls do not compound.
void MovePlanet::UpdateSpeed(float value) { speed = Speed * value; }

ENGINE_COMPONENT(MovePlanet) {
    t.Base<Kavro::Framework::KavroBehaviour>()
        .Field("Speed", &MovePlanet::Speed)
        .Field("StartValue", &MovePlanet::StartValue)
        .Field("Orbit", &MovePlanet::Orbit)
        .Method("UpdateSpeed", &MovePlanet::UpdateSpeed);
}

}  // namespace Lumivarra
