/*
 * Switches its scene object off when the quiz ends, by adding evEndQuiz to the events its base
 * class listens to.
 */
#include "activities/QuizPanelDissolver.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/ComponentRegistry.h"
#include "framework/EventBase.h"

namespace Lumivarra {

using Kavro::Framework::EventBase;

void QuizPanelDissolver::Register() {
    InfoUIElement::Register();
    if (auto* bus = Kavro::Framework::EventManager::Instance()) bus->AddListener(&EventBase::evEndQuiz, this);
}

void QuizPanelDissolver::OnEvent(const EventBase* Event_Type, const std::string& Tag, Engine::Component* Sender,
                                 const Kavro::Framework::EventParam& Param) {
    InfoUIElement::OnEvent(Event_Type, Tag, Sender, Param);
    // Comes after the base handling, so the base still deals with the event while this component
    // has not yet switched the object off.
    if (Event_Type->Equals(&EventBase::evEndQuiz)) GetGameObject()->SetActive(false);
}

ENGINE_COMPONENT(QuizPanelDissolver) { t.Base<InfoUIElement>(); }

}  // namespace Lumivarra
