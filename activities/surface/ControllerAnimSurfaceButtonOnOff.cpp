/*
 * Alternates between two bus events on successive touches. Start resolves both names, and
 * TouchBegan picks the event from isOn before flipping it.
 */
#include "activities/surface/ControllerAnimSurfaceButtonOnOff.h"

#include "engine/core/Transform.h"
#include "engine/reflect/ComponentRegistry.h"
#include "framework/DLog.h"
#include "framework/EventBase.h"
#include "framework/EventManager.h"

namespace Lumivarra {

using Kavro::Framework::EventBase;

void ControllerAnimSurfaceButtonOnOff::Start() {
    TouchObject2D::Start();
    buttonPressedOn = EventBase::FromName(EventPressedOn);
    buttonPressedOff = EventBase::FromName(EventPressedOff);
}

bool ControllerAnimSurfaceButtonOnOff::TouchBegan(Kavro::Framework::MyTouch t) {
    const bool hit = isTouchInsideWithRay(t) || isTouch3DInsideCollider(t, GetTransform()->GetLocalEulerAngles().z);
    if (!hit) return false;
    // Chosen from the state before the flip: with isOn false, the first hit posts EventPressedOn,
    // the second EventPressedOff, the third EventPressedOn again.
    const EventBase* ev = isOn ? buttonPressedOff : buttonPressedOn;
    Kavro::Framework::DLog::write("Button pressed: " + (isOn ? EventPressedOff : EventPressedOn));
    if (auto* bus = Kavro::Framework::EventManager::Instance(); bus && ev) bus->PostNotification(ev);
    // Flips on every hit, even when nothing was posted, so an unresolved name does not stall the
    // alternation.
    isOn = !isOn;
    return false;
}

ENGINE_COMPONENT(ControllerAnimSurfaceButtonOnOff) {
    t.Base<Kavro::Framework::TouchObject2D>()
        .Field("EventPressedOn", &ControllerAnimSurfaceButtonOnOff::EventPressedOn)
        .Field("EventPressedOff", &ControllerAnimSurfaceButtonOnOff::EventPressedOff);
}

}  // namespace Lumivarra
