/*
 * Plays a timed animation when one bus event arrives. Start resolves the event name and
 * subscribes, OnEvent fires the first trigger and starts two independent delays, and isActive
 * blocks further events until the second delay ends.
 */
#include "activities/surface/CASurfaceObject.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/ComponentRegistry.h"
#include "framework/EventBase.h"

namespace Lumivarra {

using Kavro::Framework::EventBase;
using Kavro::Framework::EventManager;

void CASurfaceObject::Start() {
    // The base start-up registers while buttonPressed is still empty (nothing
    // is added); the second Register below subscribes.
    KavroBehaviour::Start();
    if (GetGameObject()) animator_ = GetGameObject()->GetComponent<Engine::Animator>();
    buttonPressed = EventBase::FromName(EventPressed);
    if (!buttonPressed)
        Engine::Log::Warning("CASurfaceObject on '" + GetGameObject()->GetName() + "': no event named '" + EventPressed +
                             "'; it never animates");
    Register();
}

void CASurfaceObject::Register() {
    KavroBehaviour::Register();
    // True during the base start-up and for an unknown event name; both leave the object
    // unsubscribed.
    if (!buttonPressed) return;
    if (EventManager* bus = EventManager::Instance()) {
        bus->RemoveListener(buttonPressed, this);  // registering twice must not double the calls
        bus->AddListener(buttonPressed, this);
    }
}

void CASurfaceObject::Unregister() {
    KavroBehaviour::Unregister();
    if (EventManager* bus = EventManager::Instance()) bus->RemoveListener(this);
}

void CASurfaceObject::Trigger(const char* name) {
    // An object without an Animator still runs its timing; only the triggers are skipped.
    if (Engine::Animator* a = animator_.Get()) a->SetTrigger(name);
}

void CASurfaceObject::OnEvent(const EventBase* Event_Type, const std::string&, Engine::Component*,
                              const Kavro::Framework::EventParam&) {
    if (!buttonPressed || !Event_Type->Equals(buttonPressed) || isActive) return;
    isActive = true;
    Trigger("start_anim");
    // Both delays count from the event, not from each other. With the defaults, an event at 0 s
    // gives end_anim at 9 s and readiness at 14 s, so another event at 10 s is still ignored. A
    // ReactivationButtonTime below LenghtAnimation would allow a restart before the earlier
    // end_anim fires.
    StartRoutine(DelayMethod([this] { PlayIdleAnimation(); }, LenghtAnimation));
    StartRoutine(DelayMethod([this] { ReactiveButton(); }, ReactivationButtonTime));
}

void CASurfaceObject::PlayIdleAnimation() { Trigger("end_anim"); }

void CASurfaceObject::ReactiveButton() { isActive = false; }

ENGINE_COMPONENT(CASurfaceObject) {
    t.Base<Kavro::Framework::KavroBehaviour>()
        .Field("EventPressed", &CASurfaceObject::EventPressed)
        .Field("LenghtAnimation", &CASurfaceObject::LenghtAnimation)
        .Field("ReactivationButtonTime", &CASurfaceObject::ReactivationButtonTime);
}

}  // namespace Lumivarra
