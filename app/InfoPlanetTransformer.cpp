/*
 * Switches a body model between three layouts in answer to two scene events. OnEvent picks the
 * next state from the current one, and SetState starts the routines that move and scale the model
 * and its shading layer. Each change also sets the collider and the spin. Start collects the
 * references and the original spin speed, then lets subclasses put in their own layout values, so
 * it must run before the first change.
 */
#include "app/InfoPlanetTransformer.h"

#include "app/ObjectRotation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/reflect/ComponentRegistry.h"
#include "framework/EventBase.h"

namespace Lumivarra {

using Kavro::Framework::EventBase;
using Kavro::Framework::EventManager;

namespace {
// Climbs from the object through its parents and returns the nearest collider, or null if none has
// one or the object is null.
Engine::Collider2D* BoxOnSelfOrParents(Engine::GameObject* object) {
    for (Engine::Transform* t = object ? object->GetTransform() : nullptr; t; t = t->GetParent())
        if (auto* c = t->GetGameObject()->GetComponent<Engine::Collider2D>()) return c;
    return nullptr;
}
}  // namespace

void InfoPlanetTransformer::Start() {
    KavroBehaviour::Start();
    state = InternalState::Normal;
    // References that are already set are kept; the lookups here and below only fill empty ones.
    if (!rotateComponent.Get())
        rotateComponent = Engine::WeakRef<ObjectRotation>(GetGameObject()->GetComponentInChildren<ObjectRotation>(true));
    // Remembers the starting speed, because Big sets the spin to 0 and the other layouts need the
    // value to restore it.
    if (ObjectRotation* r = rotateComponent.Get()) currentRotation = r->planetSpeedRotation;
    if (!Gradient.Get()) Gradient = Engine::WeakRef<Engine::GameObject>(Engine::GameObject::Find("PlanetGradient"));
    if (!collider.Get()) collider = Engine::WeakRef<Engine::Collider2D>(BoxOnSelfOrParents(GetGameObject()));
    // Runs last, so a subclass's values replace whatever the layout fields held. The base version
    // leaves them unchanged.
    SetLayouts();
}

void InfoPlanetTransformer::Register() {
    KavroBehaviour::Register();
    if (EventManager* bus = EventManager::Instance()) {
        bus->AddListener(&EventBase::evPanelInfoLeft, this);
        bus->AddListener(&EventBase::evButtonInternoPressed, this);
    }
}

void InfoPlanetTransformer::Unregister() {
    KavroBehaviour::Unregister();
    if (EventManager* bus = EventManager::Instance()) bus->RemoveListener(this);
}

void InfoPlanetTransformer::OnEvent(const EventBase* Event_Type, const std::string&, Engine::Component*,
                                    const Kavro::Framework::EventParam&) {
    const bool left = Event_Type->Equals(&EventBase::evPanelInfoLeft);
    const bool inner = Event_Type->Equals(&EventBase::evButtonInternoPressed);
    // Past this point exactly one of two events is being handled, so testing left is enough to
    // choose the target state.
    if (!left && !inner) return;
    EventManager* bus = EventManager::Instance();
    switch (state) {
    case InternalState::Normal:
        SetState(left ? InternalState::Small : InternalState::Big);
        break;
    case InternalState::Small:
        SetState(left ? InternalState::Normal : InternalState::Big);
        break;
    case InternalState::Big:
        // Posted before SetState, so the inner view is told to disappear ahead of
        // evStartInfoTransition.
        if (bus) bus->PostNotification(&EventBase::evDisapperInnerInfo, EventTagName, this);
        SetState(left ? InternalState::Small : InternalState::Normal);
        break;
    }
}

// Does nothing when the model has no rotation component.
void InfoPlanetTransformer::SetSpin(float speed) {
    if (ObjectRotation* r = rotateComponent.Get()) r->UpdateSpeed(speed);
}

// Records the state and announces the start before any routine is launched. The present position
// and scale serve as starting values, so a change begins from where the model stands. Subclasses
// that override this must call it to keep the state and the events right.
void InfoPlanetTransformer::SetState(InternalState newState) {
    state = newState;
    if (EventManager* bus = EventManager::Instance()) bus->PostNotification(&EventBase::evStartInfoTransition, EventTagName, this);
    Engine::GameObject* self = GetGameObject();
    Engine::Transform* t = self->GetTransform();
    const Engine::WeakRef<Engine::GameObject> model(self);
    Engine::GameObject* gradient = Gradient.Get();
    // The fallback position and scale only fill the constants; every use below is guarded by a
    // check for the layer.
    const Engine::Vec3 gradientPos = gradient ? gradient->GetTransform()->GetPosition() : Engine::Vec3(0.0f);
    const Engine::Vec3 gradientScale = gradient ? gradient->GetTransform()->GetLocalScale() : Engine::Vec3(1.0f);
    // Divisor for the layer's relative scale, with 1 in place of 0 to avoid dividing by zero. With
    // the default scales, Small gives 1.7 / 3, about 0.57, and Big gives 5 / 3, about 1.67.
    const float normal = NormalPlanetScale != 0.0f ? NormalPlanetScale : 1.0f;
    switch (newState) {
    case InternalState::Big:
        if (auto* c = collider.Get()) c->SetEnabled(false);
        // The event is handed to the move, not the scaling, so the inner view is called up on
        // arrival. No evEndInfoTransition is requested in this layout.
        StartRoutine(MoveToPosition(t->GetPosition(), BigPlanetPosition, LAYOUT_TIME, model, &EventBase::evAppearInnerInfo));
        StartRoutine(ScaleToValue(0.0f, t->GetLocalScale(), Engine::Vec3(BigPlanetScale), LAYOUT_TIME, model));
        if (gradient) {
            StartRoutine(MoveToPosition(gradientPos, BigPlanetPosition, LAYOUT_TIME, Gradient));
            StartRoutine(ScaleToValue(0.0f, gradientScale, Engine::Vec3(BigPlanetScale / normal), LAYOUT_TIME, Gradient));
        }
        SetSpin(0.0f);
        break;
    case InternalState::Small:
        if (auto* c = collider.Get()) c->SetEnabled(false);
        StartRoutine(MoveToPosition(t->GetPosition(), SmallPlanetPosition, LAYOUT_TIME, model));
        if (gradient) {
            // No event here: the layer's scaling below carries it, so each branch requests the end
            // of the transition once.
            StartRoutine(ScaleToValue(0.0f, t->GetLocalScale(), Engine::Vec3(SmallPlanetScale), LAYOUT_TIME, model));
            StartRoutine(MoveToPosition(gradientPos, SmallPlanetPosition, LAYOUT_TIME, Gradient));
            StartRoutine(ScaleToValue(0.0f, gradientScale, Engine::Vec3(SmallPlanetScale / normal), LAYOUT_TIME, Gradient,
                                      &EventBase::evEndInfoTransition));
        } else {
            // Without the shading layer the model's own scaling ends the
            // transition (else the touch blocker would stay on).
            StartRoutine(ScaleToValue(0.0f, t->GetLocalScale(), Engine::Vec3(SmallPlanetScale), LAYOUT_TIME, model,
                                      &EventBase::evEndInfoTransition));
        }
        // Restores the speed saved at start, which matters when coming from Big, where the spin is
        // 0.
        SetSpin(currentRotation);
        break;
    case InternalState::Normal:
        if (auto* c = collider.Get()) c->SetEnabled(true);
        StartRoutine(MoveToPosition(t->GetPosition(), NormalPlanetPosition, LAYOUT_TIME, model));
        // The model's own scaling carries the end event here, so it does not depend on the shading
        // layer being present.
        StartRoutine(ScaleToValue(0.0f, t->GetLocalScale(), Engine::Vec3(NormalPlanetScale), LAYOUT_TIME, model,
                                  &EventBase::evEndInfoTransition));
        if (gradient) {
            StartRoutine(MoveToPosition(gradientPos, NormalPlanetPosition, LAYOUT_TIME, Gradient));
            // Normal is the layer's reference layout, so its relative scale is 1.
            StartRoutine(ScaleToValue(0.0f, gradientScale, Engine::Vec3(1.0f), LAYOUT_TIME, Gradient));
        }
        SetSpin(currentRotation);
        break;
    }
}

ENGINE_COMPONENT(InfoPlanetTransformer) {
    t.Base<Kavro::Framework::KavroBehaviour>()
        .Field("NormalPlanetPosition", &InfoPlanetTransformer::NormalPlanetPosition)
        .Field("SmallPlanetPosition", &InfoPlanetTransformer::SmallPlanetPosition)
        .Field("BigPlanetPosition", &InfoPlanetTransformer::BigPlanetPosition)
        .Field("NormalPlanetScale", &InfoPlanetTransformer::NormalPlanetScale)
        .Field("SmallPlanetScale", &InfoPlanetTransformer::SmallPlanetScale)
        .Field("BigPlanetScale", &InfoPlanetTransformer::BigPlanetScale);
}

}  // namespace Lumivarra
