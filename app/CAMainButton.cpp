/*
 * Supplies an intro that restarts the animator before triggering it, then schedules the idle
 * animation.
 */
#include "app/CAMainButton.h"

#include "engine/anim/Animator.h"
#include "engine/reflect/ComponentRegistry.h"

namespace Lumivarra {

void CAMainButton::PlayIntroAnimation() { EnableElement(); }

void CAMainButton::EnableElement() {
    if (Engine::Animator* a = animator.Get()) {
        // Rebinding comes first: it returns the controller to its initial state, so the trigger
        // must follow it.
        a->Rebind();
        a->SetTrigger(IntroTrigger);
    }
    StartRoutine(DelayMethod([this] { PlayIdleAnimation(); }, IDLE_DELAY));
}

ENGINE_COMPONENT(CAMainButton) { t.Base<CAMainButtonInterface>().Field("IntroTrigger", &CAMainButton::IntroTrigger); }

}  // namespace Lumivarra
