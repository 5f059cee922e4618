/*
 * Lets a finger spin a model that otherwise turns by itself. FindParts locates the self-rotation
 * component and the model; TouchBegan switches the component off, TouchMoved turns the model by
 * each step of the finger, and TouchEnded switches the component on again. PreviousTouchPosition
 * links the steps, so each move is measured from the one before and not from the start of the
 * touch.
 */
#include "input/TouchRotator.h"

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/ComponentRegistry.h"

namespace Kavro::Framework {
namespace {

Engine::GameObject* FirstChild(const Engine::GameObject* go) {
    Engine::Transform* t = go ? go->GetTransform()->GetChild(0) : nullptr;
    return t ? t->GetGameObject() : nullptr;
}

}  // namespace

void TouchRotator::Start() {
    TouchObject2D::Start();
    FindParts();
}

void TouchRotator::FindParts() {
    Engine::GameObject* self = GetGameObject();
    // Each part is searched for only while missing, so a model attached after the first frame is
    // still picked up at a later touch.
    if (!rotateComponent) {
        Engine::Component* found = nullptr;
        self->VisitDepthFirst(false, [&found](const Engine::GameObject* go) {
            for (const auto& c : go->Components()) {
                const Engine::ComponentType* type = c->GetType();
                if (!c->IsDestroyed() && type && type->Name() == ROTATION_COMPONENT_TYPE) {
                    found = c.get();
                    return false;
                }
            }
            return true;
        });
        rotateComponent = Engine::WeakRef<Engine::Component>(found);
    }
    if (!Planet) {
        Engine::GameObject* first = FirstChild(self);
        if (first && first->GetName() == COMET_MODEL_NAME) {
            // With fewer than three children Planet stays null, and TouchMoved then turns nothing.
            Engine::Transform* third = first->GetTransform()->GetChild(2);
            Planet = Engine::WeakRef<Engine::GameObject>(third ? third->GetGameObject() : nullptr);
        } else {
            Planet = Engine::WeakRef<Engine::GameObject>(first);
        }
    }
}

float TouchRotator::AngleDir(const Engine::Vec3& fwd, const Engine::Vec3& targetDir, const Engine::Vec3& up) {
    float dir = glm::dot(glm::cross(fwd, targetDir), up);
    if (dir > 0.0f) return 1.0f;
    if (dir < 0.0f) return -1.0f;
    return 0.0f;
}

bool TouchRotator::TouchBegan(MyTouch t) {
    if (!isTouchInsideThroughCanvas(t)) return false;
    FindParts();
    // Switched off for the whole drag, or the self-rotation would add to the finger's turning.
    if (Engine::Component* rot = rotateComponent.Get()) rot->SetEnabled(false);
    PreviousTouchPosition = TouchWorldPoint(t);
    delta = Engine::Vec3(0);
    return true;
}

void TouchRotator::TouchMoved(MyTouch t) {
    Engine::Vec3 world = TouchWorldPoint(t);
    delta = world - PreviousTouchPosition;
    PreviousTouchPosition = world;
    // With these axes the result is simply the sign of delta.x: +1 for a step to the right, -1 to
    // the left, 0 for a vertical one.
    float direction = AngleDir(Engine::Vec3(0, 0, 1), delta, Engine::Vec3(0, 1, 0));
    Engine::GameObject* first = FirstChild(GetGameObject());
    float sign = (first && first->GetName() == PLUTO_MODEL_NAME) ? direction : -direction;
    // A step of (0.2, 0.1) has squared length 0.05 and gives 2.5 degrees. Because of the square,
    // one step of 0.2 turns by 2 degrees but two steps of 0.1 by only 1 in total.
    float angle = glm::dot(delta, delta) * ROTATION_GAIN * sign;
    if (Engine::GameObject* model = Planet.Get()) model->GetTransform()->Rotate(Engine::Vec3(0, angle, 0));
}

void TouchRotator::TouchEnded(MyTouch) {
    // A cancelled touch arrives here too, through the base class, so the self-rotation also
    // resumes then.
    if (Engine::Component* rot = rotateComponent.Get()) rot->SetEnabled(true);
}

ENGINE_COMPONENT(TouchRotator) { t.Base<TouchObject2D>(); }

}  // namespace Kavro::Framework
