/*
 * Turns a finished tap into a notification that carries the tapped body, after checking that no
 * overlapping body is closer to the finger. TouchEnded combines the inherited hit test and discard
 * flag with IsNearestAt, then calls PostPressed. The highlight is separate: a tap does not change
 * it, and other code switches it through ChangeSelection.
 */
#include "app/ControllerSinglePlanet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/EventBase.h"
#include "framework/EventManager.h"

namespace Lumivarra {

using namespace Kavro::Framework;

void ControllerSinglePlanet::ChangeSelection(bool selected) {
    // Switches the highlight's whole object, so Selection must sit on an object of its own; on the
    // body's object, deselecting would deactivate the body too.
    if (Engine::SpriteRenderer* highlight = Selection.Get()) highlight->GetGameObject()->SetActive(selected);
}

bool ControllerSinglePlanet::IsSelectionShown() const {
    const Engine::SpriteRenderer* highlight = Selection.Get();
    // Also false when the highlight is on but one of its parents is inactive.
    return highlight && highlight->GetGameObject()->IsActiveInHierarchy();
}

void ControllerSinglePlanet::TouchEnded(MyTouch t) {
    // The scan over all bodies comes last, so it runs just for taps that hit this body and were
    // not discarded.
    if (isTouchInsideWithRay(t) && !discardTouch && IsNearestAt(Engine::Vec2(TouchWorldPoint(t)))) PostPressed();
    // Cleared however the touch ended, so a discarded gesture does not block the next tap.
    discardTouch = false;
}

bool ControllerSinglePlanet::IsNearestAt(Engine::Vec2 worldPoint) const {
    const auto distance = [&](const ControllerSinglePlanet* body) {
        // Depth is dropped: distances are measured in the XY plane.
        return glm::length(Engine::Vec2(body->GetTransform()->GetPosition()) - worldPoint);
    };
    const float mine = distance(this);
    for (const ControllerSinglePlanet* other : Engine::World::Get().FindObjectsOfType<ControllerSinglePlanet>()) {
        // Bodies that are disabled or do not contain the point cannot take the tap, however near
        // their centres are.
        if (other == this || !other->IsActiveAndEnabled() || !other->AnyColliderContains(worldPoint)) continue;
        if (distance(other) < mine) return false;
    }
    return true;
}

void ControllerSinglePlanet::PostPressed() {
    if (!buttonPressed) return;
    // The sender is null; listeners identify the body from the parameter, which is passed as an
    // Engine::Object pointer.
    if (EventManager* bus = EventManager::Instance()) bus->PostNotification(buttonPressed, "", nullptr, EventParam(static_cast<Engine::Object*>(this)));
}

ENGINE_COMPONENT(ControllerSinglePlanet) {
    t.Base<ControllerMenuButton>()
        .Field("Selection", &ControllerSinglePlanet::Selection)
        .Method("ChangeSelection", &ControllerSinglePlanet::ChangeSelection);
}

}  // namespace Lumivarra
