/*
 * Tells a tap from a drag and posts the configured event for a tap. Start resolves the event and
 * the audio source once; the three touch methods then share initialTouchPosition and discardTouch
 * from the beginning of a touch to its end.
 */
#include "app/ControllerMenuButton.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/ComponentRegistry.h"
#include "framework/EventBase.h"
#include "framework/EventManager.h"

namespace Lumivarra {

using namespace Kavro::Framework;

void ControllerMenuButton::Start() {
    TouchObject2D::Start();
    buttonPressed = EventBase::FromName(EventPressed);
    if (!buttonPressed)
        Engine::Log::Error("ControllerMenuButton " + GetGameObject()->GetName() + ": no event named '" + EventPressed + "'");
    if (clip) {
        // The assigned source is preferred; without one, the object's own AudioSource is stored in
        // source, where TouchEnded looks for it.
        if (Engine::AudioSource* s = source.Get()) s->clip = clip;
        else if (auto* own = GetGameObject()->GetComponent<Engine::AudioSource>()) {
            source = Engine::WeakRef<Engine::AudioSource>(own);
            own->clip = clip;
        }
    }
}

bool ControllerMenuButton::TouchBegan(MyTouch t) {
    if (!isTouchInsideWithRay(t)) return false;
    initialTouchPosition = TouchWorldPoint(t);
    delta = Engine::Vec3(0);
    return true;
}

void ControllerMenuButton::TouchMoved(MyTouch t) {
    delta = TouchWorldPoint(t) - initialTouchPosition;
    // The distance is measured from the starting point, and the flag is not cleared by moving
    // back: from x 1.0 to 1.15 gives 0.15, a drag, even if the finger returns to 1.02.
    if (glm::length(delta) > TAP_TOLERANCE) discardTouch = true;
}

void ControllerMenuButton::TouchEnded(MyTouch t) {
    if (isTouchInsideWithRay(t) && !discardTouch) {
        if (clip)
            if (Engine::AudioSource* s = source.Get()) s->Play();
        PostPressed();
    }
    // Cleared on both outcomes, so a drag does not spoil the next tap.
    discardTouch = false;
}

void ControllerMenuButton::PostPressed() {
    if (!buttonPressed) return;
    if (EventManager* bus = EventManager::Instance()) bus->PostNotification(buttonPressed);
}

ENGINE_COMPONENT(ControllerMenuButton) {
    t.Base<TouchObject2D>()
        .Field("EventPressed", &ControllerMenuButton::EventPressed)
        .Field("clip", &ControllerMenuButton::clip)
        .Field("source", &ControllerMenuButton::source);
}

}  // namespace Lumivarra
