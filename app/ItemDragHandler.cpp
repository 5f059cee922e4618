/*
 * Routes the pointer events of one icon to the list's scroll view or to the picker controller. The
 * scroll view is told of a drag at once, because the direction is not yet known. OnDrag then
 * measures the offset from originalPosition until isHorizontal has decided, and later events of
 * that drag follow the answer kept in isHoriz.
 */
#include "app/ItemDragHandler.h"

#include <algorithm>
#include <cmath>

#include "app/ControllerScrollPanel.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"

namespace Lumivarra {

// The icon's colour is itself the record of a placed body: it must equal the controller's
// disableColor exactly. Without a controller or an image the icon counts as not greyed.
bool ItemDragHandler::IsGreyed() const {
    const ControllerScrollPanel* controller = Controller.Get();
    const Engine::Image* icon = GetGameObject() ? GetGameObject()->GetComponent<Engine::Image>() : nullptr;
    return controller && icon && icon->GetColor() == controller->disableColor;
}

bool ItemDragHandler::isHorizontal(Engine::Vec2 d) {
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // decisionTaken stays false here, so the next drag event tries again. The check also keeps a
    // zero length out of the division below.
    if (length < DecisionPixels) return false;
    decisionTaken = true;
    // Angle from the +x axis, 0..180 degrees (a downward drag mirrors an upward one).
    const float angle = std::acos(std::clamp(d.x / length, -1.0f, 1.0f)) * 57.2957795f;
    // With deltaAngle at 35 the scrolling band is 55 to 125 degrees: a move of (10, 10) lies at 45
    // and pulls, one of (5, 10) lies at about 63 and scrolls.
    isHoriz = angle > 90.0f + deltaAngle || angle < 90.0f - deltaAngle;
    return isHoriz;
}

void ItemDragHandler::OnBeginDrag(const Engine::PointerEventData& eventData) {
    originalPosition = eventData.position;
    decisionTaken = false;
    if (Engine::ScrollRect* scroll = MainScroll.Get()) scroll->OnBeginDrag(eventData);
}

void ItemDragHandler::OnDrag(const Engine::PointerEventData& eventData) {
    ControllerScrollPanel* controller = Controller.Get();
    Engine::ScrollRect* scroll = MainScroll.Get();
    if (IsGreyed()) {
        if (scroll) scroll->OnDrag(eventData);
        return;
    }
    // The controller is tested last so that the decision is taken even without one. Since
    // isHorizontal is called only until it has decided, the controller hears OnBeginDrag at most
    // once per drag.
    if (!decisionTaken && isHorizontal(eventData.position - originalPosition) && controller)
        controller->OnBeginDrag(Object2D);
    if (isHoriz) {
        if (controller) controller->OnDrag(eventData);
    } else {
        if (scroll) scroll->OnDrag(eventData);
        if (controller) controller->DeletePlanetToMove();
    }
}

void ItemDragHandler::OnEndDrag(const Engine::PointerEventData& eventData) {
    Engine::ScrollRect* scroll = MainScroll.Get();
    // The grey test is made anew, so an icon that turned grey during the drag ends as a scroll,
    // without EndDrag on the controller.
    if (IsGreyed() || !isHoriz) {
        if (scroll) scroll->OnEndDrag(eventData);
        return;
    }
    // The scroll view heard this drag begin: it ends for it too, so it does
    // not go on thinking a finger holds it.
    if (scroll) scroll->OnEndDrag(eventData);
    if (ControllerScrollPanel* controller = Controller.Get()) controller->EndDrag(Object3D.Get(), eventData);
}

void ItemDragHandler::OnScroll(const Engine::PointerEventData& eventData) {
    if (Engine::ScrollRect* scroll = MainScroll.Get()) scroll->OnScroll(eventData);
    if (ControllerScrollPanel* controller = Controller.Get()) controller->DeletePlanetToMove();
}

ENGINE_COMPONENT(ItemDragHandler) {
    t.Field("Controller", &ItemDragHandler::Controller)
        .Field("MainScroll", &ItemDragHandler::MainScroll)
        .Field("Object2D", &ItemDragHandler::Object2D)
        .Field("Object3D", &ItemDragHandler::Object3D)
        .Field("deltaAngle", &ItemDragHandler::deltaAngle);
}

}  // namespace Lumivarra
