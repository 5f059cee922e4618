/*
 * Moves an object round a circle in its parent's space. Start fills in defaults and places the
 * object, Update advances the angle while `moving` is set, and both write the position through
 * Place.
 */
#include "app/CircularMovement.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/ComponentRegistry.h"

namespace Lumivarra {

namespace {
constexpr float kFullTurn = 2.0f * Engine::Mathf::Pi;
}

void CircularMovement::Start() {
    KavroBehaviour::Start();
    if (Speed == 0.0f) Speed = 1.0f;
    if (Radius == 0.0f) Radius = 1.0f;
    angle = startingAngle;
    // ActivateMovement must come after Start, because this line cancels an earlier call.
    moving = false;
    Place();
}

void CircularMovement::Update() {
    if (!moving) return;
    // An angle of 6.28 plus a 0.02 step is clamped to 2 pi and then set to 0, the same point on
    // the circle. The small excess is dropped.
    angle = Engine::Mathf::Clamp(angle + Engine::Time::DeltaTime() * Speed, 0.0f, kFullTurn);
    if (angle >= kFullTurn) angle = 0.0f;
    Place();
}

void CircularMovement::Place() {
    Engine::Transform* tf = GetTransform();
    // The current position is read first so that the local z is kept.
    Engine::Vec3 p = tf->GetLocalPosition();
    p.x = std::cos(angle) * Radius;
    p.y = std::sin(angle) * Radius;
    tf->SetLocalPosition(p);
}

void CircularMovement::ActivateMovement() { moving = true; }
// The angle is kept, so the next ActivateMovement goes on from the same point.
void CircularMovement::StopMovement() { moving = false; }

ENGINE_COMPONENT(CircularMovement) {
    t.Base<Kavro::Framework::KavroBehaviour>()
        .Field("Speed", &CircularMovement::Speed)
        .Field("Radius", &CircularMovement::Radius)
        .Field("startingAngle", &CircularMovement::startingAngle)
        .Method("ActivateMovement", &CircularMovement::ActivateMovement)
        .Method("StopMovement", &CircularMovement::StopMovement);
}

}  // namespace Lumivarra
