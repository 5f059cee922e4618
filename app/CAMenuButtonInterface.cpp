/*
 * Drives a menu button's animator from two scene events: one plays the intro and, after a delay,
 * the idle animation, the other the leave animation. The Play methods are the points where a
 * derived class can differ.
 */
#include "app/CAMenuButtonInterface.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/ComponentRegistry.h"
#include "framework/EventBase.h"

namespace Lumivarra {

using namespace Kavro::Framework;

void CAMenuButtonInterface::Start() {
    KavroBehaviour::Start();
    // A missing animator is accepted silently; the Play methods below check for it each time.
    animator = Engine::WeakRef<Engine::Animator>(GetGameObject()->GetComponent<Engine::Animator>());
}

void CAMenuButtonInterface::Register() {
    KavroBehaviour::Register();
    if (EventManager* bus = EventManager::Instance()) {
        bus->AddListener(&EventBase::evStartIntro, this);
        bus->AddListener(&EventBase::evButtonDisappear, this);
    }
}

void CAMenuButtonInterface::Unregister() {
    KavroBehaviour::Unregister();
    if (EventManager* bus = EventManager::Instance()) bus->RemoveListener(this);
}

void CAMenuButtonInterface::OnEvent(const EventBase* Event_Type, const std::string&, Engine::Component*, const EventParam&) {
    if (EventBase::evStartIntro.Equals(Event_Type)) {
        PlayIntroAnimation();
        // Scheduled here rather than in PlayIntroAnimation, so an override of the intro keeps the
        // idle step.
        StartRoutine(DelayMethod([this] { PlayIdleAnimation(); }, IDLE_DELAY));
    } else if (EventBase::evButtonDisappear.Equals(Event_Type)) {
        // No check of the object's name: every listening button of this type leaves.
        PlayButtonTouchedAnimation();
    }
}

void CAMenuButtonInterface::PlayIntroAnimation() {}

void CAMenuButtonInterface::PlayIdleAnimation() {
    if (Engine::Animator* a = animator.Get()) a->SetTrigger(TRIGGER_IDLE);
}

void CAMenuButtonInterface::PlayButtonTouchedAnimation() {
    if (Engine::Animator* a = animator.Get()) a->SetTrigger(TRIGGER_OFF);
}

ENGINE_COMPONENT(CAMenuButtonInterface) { t.Base<KavroBehaviour>(); }

}  // namespace Lumivarra
