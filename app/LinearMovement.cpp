/*
 * Steps local x back and forth while moving is set, and switches the circle collider together with
 * that flag. X holds the position, not the transform, so an x written by other code is replaced at
 * the next step. Start clears the flag, so ActivateMovement has to come after it to take effect.
 */
#include "app/LinearMovement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/reflect/ComponentRegistry.h"

namespace Lumivarra {

void LinearMovement::Start() {
    KavroBehaviour::Start();
    if (Speed == 0.0f) Speed = 1.0f;
    if (X == 0.0f) X = 1.0f;
    moving = false;
    SetShapeEnabled(false);
}

void LinearMovement::Update() {
    if (!moving) return;
    const float step = Engine::Time::DeltaTime() * Speed;
    if (GoDx) {
        X = Engine::Mathf::Clamp(X + step, 0.0f, 2.0f);
        if (X >= 2.0f) GoDx = false;
    } else {
        // After the turn at 2 a step of 0.02 gives 1.98, which this clamp brings to 0; the way
        // back does the same from -2.
        X = Engine::Mathf::Clamp(X - step, -2.0f, 0.0f);
        if (X <= -2.0f) GoDx = true;
    }
    Engine::Transform* tf = GetTransform();
    Engine::Vec3 p = tf->GetLocalPosition();
    p.x = X;
    tf->SetLocalPosition(p);
}

void LinearMovement::ActivateMovement() {
    moving = true;
    SetShapeEnabled(true);
}

void LinearMovement::StopMovement() {
    // X and GoDx are kept, so a later ActivateMovement goes on from the same place.
    moving = false;
    SetShapeEnabled(false);
}

void LinearMovement::SetShapeEnabled(bool enabled) {
    if (auto* shape = GetGameObject()->GetComponent<Engine::CircleCollider2D>()) shape->SetEnabled(enabled);
}

ENGINE_COMPONENT(LinearMovement) {
    t.Base<Kavro::Framework::KavroBehaviour>()
        .Field("Speed", &LinearMovement::Speed)
        .Field("X", &LinearMovement::X)
        .Field("GoDx", &LinearMovement::GoDx)
        .Method("ActivateMovement", &LinearMovement::ActivateMovement)
        .Method("StopMovement", &LinearMovement::StopMovement);
}

}  // namespace Lumivarra
