/*
 * Makes a scene object a button that reacts at the moment a finger lands on it. Start resolves the
 * event name and the sound, Register subscribes to the two intro events, and OnEvent uses them to
 * clear LockTouch. From then on TouchBegan tests the hit and posts the event through the
 * EventManager.
 */
#include "input/TouchObject.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/reflect/ComponentRegistry.h"
#include "framework/DLog.h"
#include "framework/EventBase.h"

namespace Kavro::Framework {


void TouchObject::Start() {
    TouchObject2D::Start();
    // An unknown name leaves this null: a tap then logs the raw name and posts nothing, but still
    // plays the sound.
    buttonPressed = EventBase::FromName(EventPressed);
    if (!buttonPressed) DLog::warning("TouchObject: unknown event \"" + EventPressed + "\"", this);
    source = Engine::WeakRef<Engine::AudioSource>(GetGameObject()->GetComponent<Engine::AudioSource>());
}

void TouchObject::Register() {
    TouchObject2D::Register();
    if (EventManager* bus = EventManager::Instance()) {
        bus->AddListener(&EventBase::evStartIntro, this);
        bus->AddListener(&EventBase::evDirectIntro, this);
    }
}

void TouchObject::Unregister() {
    TouchObject2D::Unregister();
    if (EventManager* bus = EventManager::Instance()) bus->RemoveListener(this);
}

void TouchObject::OnEvent(const EventBase* Event_Type, const std::string&, Engine::Component*, const EventParam&) {
    if (EventBase::evStartIntro.Equals(Event_Type)) {
        // If evDirectIntro arrives during the delay, the button opens at once and the routine
        // later just writes false again.
        StartRoutine(DelayMethod([this] { LockTouch = false; }, UNLOCK_DELAY));
    } else if (EventBase::evDirectIntro.Equals(Event_Type)) {
        LockTouch = false;
    }
}

bool TouchObject::TouchBegan(MyTouch t) {
    // Nothing in this class sets the lock again, so one intro event opens the button until other
    // code changes the field.
    if (LockTouch) return false;
    // The plane of the test goes through the object itself, so that a button
    // under a perspective camera is hit where it is drawn.
    if (isTouch3DInsideCollider(t, GetTransform()->GetPosition().z)) {
        Engine::Log::Info("Button pressed: " + (buttonPressed ? buttonPressed->ToString() : EventPressed));
        if (buttonPressed) {
            if (EventManager* bus = EventManager::Instance()) bus->PostNotification(buttonPressed);
        }
        if (Engine::AudioSource* s = source.Get()) s->Play();
    }
    return false;
}

ENGINE_COMPONENT(TouchObject) {
    t.Base<TouchObject2D>().Field("EventPressed", &TouchObject::EventPressed).Field("LockTouch", &TouchObject::LockTouch);
}

}  // namespace Kavro::Framework
