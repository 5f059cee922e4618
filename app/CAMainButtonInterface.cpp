/*
 * Translates scene events into triggers on the animator of the same object. OnEvent selects the
 * intro or the leave animation, and the virtual Play methods let derived classes replace single
 * steps while the event handling and the idle delay stay here.
 */
#include "app/CAMainButtonInterface.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/reflect/ComponentRegistry.h"
#include "framework/EventBase.h"

namespace Lumivarra {

using namespace Kavro::Framework;

void CAMainButtonInterface::Start() {
    KavroBehaviour::Start();
    // Until this lookup has run, or when it finds nothing, Trigger does nothing.
    animator = Engine::WeakRef<Engine::Animator>(GetGameObject()->GetComponent<Engine::Animator>());
    if (!animator) Engine::Log::Warning("CAMainButtonInterface '" + GetName() + "': no animator on the object");
}

void CAMainButtonInterface::Register() {
    KavroBehaviour::Register();
    if (EventManager* bus = EventManager::Instance()) {
        bus->AddListener(&EventBase::evStartIntro, this);
        bus->AddListener(&EventBase::evButtonDisappear, this);
        bus->AddListener(&EventBase::evDirectIntro, this);
    }
}

void CAMainButtonInterface::Unregister() {
    KavroBehaviour::Unregister();
    if (EventManager* bus = EventManager::Instance()) bus->RemoveListener(this);
}

void CAMainButtonInterface::OnEvent(const EventBase* Event_Type, const std::string&, Engine::Component*, const EventParam&) {
    // Both intro events lead to the same animation; only their senders' reasons differ.
    if (EventBase::evStartIntro.Equals(Event_Type) || EventBase::evDirectIntro.Equals(Event_Type)) {
        PlayIntroAnim();
    } else if (EventBase::evButtonDisappear.Equals(Event_Type)) {
        // The object's name decides here, so renaming one of these scene objects stops its leave
        // animation.
        if (IsMainButtonName(GetGameObject()->GetName())) PlayButtonTouchedAnimation();
    }
}

void CAMainButtonInterface::PlayIntroAnim() {
    PlayIntroAnimation();
    // The wait runs as a routine, so this returns at once and the idle trigger follows 1.4 s after
    // the intro began.
    StartRoutine(DelayMethod([this] { PlayIdleAnimation(); }, IDLE_DELAY));
}

// Left empty so that a variant without an intro trigger still goes idle after the delay.
void CAMainButtonInterface::PlayIntroAnimation() {}

void CAMainButtonInterface::PlayIdleAnimation() { Trigger(TRIGGER_IDLE); }

void CAMainButtonInterface::PlayButtonTouchedAnimation() { Trigger(TRIGGER_OFF); }

bool CAMainButtonInterface::IsMainButtonName(const std::string& name) {
    // The comparison is exact and case-sensitive.
    return name == "Esplora" || name == "Masse" || name == "Dimensioni";
}

Engine::Animator* CAMainButtonInterface::GetAnimator() const { return animator.Get(); }

void CAMainButtonInterface::Trigger(const char* name) {
    if (Engine::Animator* a = animator.Get()) a->SetTrigger(name);
}

ENGINE_COMPONENT(CAMainButtonInterface) {
    t.Base<KavroBehaviour>().Field("source", &CAMainButtonInterface::source);
}

}  // namespace Lumivarra
