/*
 * Turns the first touch that hits the button into one bus event. Start resolves the event name
 * once, and TouchBegan tests the hit, posts and then latches pressed.
 */
#include "activities/surface/ControllerAnimCanvasButton.h"

#include "engine/core/Transform.h"
#include "engine/reflect/ComponentRegistry.h"
#include "framework/DLog.h"
#include "framework/EventBase.h"
#include "framework/EventManager.h"

namespace Lumivarra {

using Kavro::Framework::EventBase;

void ControllerAnimCanvasButton::Start() {
    TouchObject2D::Start();
    buttonPressed = EventBase::FromName(EventPressed);
}

bool ControllerAnimCanvasButton::TouchBegan(Kavro::Framework::MyTouch t) {
    if (pressed) return false;
    // The plane test runs only when the ray test fails.
    const bool hit = isTouchInsideWithRay(t) || isTouch3DInsideCollider(t, GetTransform()->GetLocalEulerAngles().z);
    if (!hit) return false;
    Kavro::Framework::DLog::write("Button pressed: " + EventPressed);
    if (auto* bus = Kavro::Framework::EventManager::Instance(); bus && buttonPressed) bus->PostNotification(buttonPressed);
    // Latched after any hit, even if no event was posted because the name is unknown or the bus is
    // absent.
    pressed = true;
    return false;
}

ENGINE_COMPONENT(ControllerAnimCanvasButton) {
    t.Base<Kavro::Framework::TouchObject2D>().Field("EventPressed", &ControllerAnimCanvasButton::EventPressed);
}

}  // namespace Lumivarra
