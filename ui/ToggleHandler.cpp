/*
 * Tracks which quiz answer is selected and hands it over for checking. Button events arrive
 * through OnEvent, which moves currentSelected and clears the answer it leaves through
 * ResetAnswer. LockButtons starts true, so taps count after evStartQuiz and until a check is made.
 */
#include "ui/ToggleHandler.h"

#include "engine/reflect/Callback.h"
#include "engine/reflect/ComponentRegistry.h"
#include "framework/DLog.h"
#include "framework/EventBase.h"

namespace Kavro::Framework {

void ToggleHandler::Register() {
    KavroBehaviour::Register();
    if (EventManager* bus = EventManager::Instance()) {
        bus->AddListener(&EventBase::evButtonAnswerReleased, this);
        bus->AddListener(&EventBase::evButtonCheckReleased, this);
        bus->AddListener(&EventBase::evStartQuiz, this);
    }
}

void ToggleHandler::Unregister() {
    KavroBehaviour::Unregister();
    if (EventManager* bus = EventManager::Instance()) {
        bus->RemoveListener(&EventBase::evButtonAnswerReleased, this);
        bus->RemoveListener(&EventBase::evButtonCheckReleased, this);
        bus->RemoveListener(&EventBase::evStartQuiz, this);
    }
}

void ToggleHandler::ResetAnswer(Engine::Component* answer) {
    if (Engine::IsDead(answer)) return;
    std::string problem;
    // The method is found by name, so no answer type is needed here. A failed call is logged and
    // the selection still changes.
    if (!Engine::Callback::InvokeFirst(answer->GetGameObject(), "Reset", {}, &problem))
        DLog::warning("ToggleHandler: la risposta non si lascia azzerare (" + problem + ")", answer);
}

void ToggleHandler::OnEvent(const EventBase* Event_Type, const std::string&, Engine::Component*, const EventParam& Param) {
    if (Event_Type->Equals(&EventBase::evButtonAnswerReleased)) {
        if (LockButtons) return;
        Engine::Object* const* object = Param.Get<Engine::Object*>();
        Engine::Component* released = object ? dynamic_cast<Engine::Component*>(*object) : nullptr;
        // With A selected, releasing B resets A and selects B; releasing B again resets B and
        // leaves nothing selected.
        if (Engine::Component* selected = currentSelected.Get()) {
            ResetAnswer(selected);
            if (selected == released) {
                currentSelected.Reset();
                return;
            }
        }
        currentSelected = released;
        return;
    }
    if (Event_Type->Equals(&EventBase::evButtonCheckReleased)) {
        Engine::Component* selected = currentSelected.Get();
        if (LockButtons || !selected) return;
        // Lock and selection change before the post, so a listener that starts the next quiz
        // during it does not have its unlock overwritten here.
        LockButtons = true;
        currentSelected.Reset();
        if (EventManager* bus = EventManager::Instance())
            bus->PostNotification(&EventBase::evVerifyAnswer, "", nullptr, EventParam(static_cast<Engine::Object*>(selected)));
        return;
    }
    if (Event_Type->Equals(&EventBase::evStartQuiz)) LockButtons = false;
}

ENGINE_COMPONENT(ToggleHandler) { t.Base<KavroBehaviour>(); }

}  // namespace Kavro::Framework
