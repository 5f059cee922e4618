/*
 * Stateless helpers that do the null checks for their callers, so SafetyButton can pass
 * animator.Get() or an unset event directly.
 */
#include "ui/PressParts.h"

#include "engine/anim/Animator.h"
#include "framework/EventManager.h"

namespace Kavro::Framework {

void PressParts::SetAnimatorBool(Engine::Animator* animator, const char* parameter, bool value) {
    // The animator is tested first, because HasParameter is called on it.
    if (animator && animator->HasParameter(parameter)) animator->SetBool(parameter, value);
}

void PressParts::SetAnimatorInteger(Engine::Animator* animator, const char* parameter, int value) {
    if (animator && animator->HasParameter(parameter)) animator->SetInteger(parameter, value);
}

void PressParts::Post(const EventBase* event, const std::string& tag) {
    if (!event) return;
    if (EventManager* bus = EventManager::Instance()) bus->PostNotification(event, tag);
}

}  // namespace Kavro::Framework
