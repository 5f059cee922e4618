/*
 * Links the quiz's score event to the score panel and its exits to the persistent canvas. Register
 * subscribes to the bus and to the back key, and Unregister undoes both. OnEvent stores the score
 * and delays the panel, while the button, the back event and the back key all end in Leave.
 */
#include "activities/ControllerMainSceneQuiz.h"

#include "activities/ScorePanel.h"
#include "engine/reflect/ComponentRegistry.h"
#include "framework/EventBase.h"
#include "framework/PersistentCanvas.h"
#include "input/InputManager.h"

namespace Lumivarra {

using Kavro::Framework::EventBase;
using Kavro::Framework::EventManager;

void ControllerMainSceneQuiz::Register() {
    BaseSceneController::Register();
    if (EventManager* bus = EventManager::Instance()) {
        bus->AddListener(&EventBase::evButtonQuizCompleteReleased, this);
        bus->AddListener(&EventBase::evShowQuizScore, this);
        bus->AddListener(&EventBase::evBackToPrevious, this);
    }
    // A backKey_ of 0 means not subscribed, so calling Register twice does not add a second
    // handler.
    if (Kavro::Framework::InputManager* input = Kavro::Framework::InputManager::Existing())
        if (!backKey_) backKey_ = input->onBackButton.Subscribe([this] { Leave(); });
}

void ControllerMainSceneQuiz::Unregister() {
    BaseSceneController::Unregister();
    if (EventManager* bus = EventManager::Instance()) bus->RemoveListener(this);
    if (Kavro::Framework::InputManager* input = Kavro::Framework::InputManager::Existing())
        input->onBackButton.Unsubscribe(backKey_);
    backKey_ = 0;
}

void ControllerMainSceneQuiz::OnEvent(const EventBase* Event_Type, const std::string&, Engine::Component*,
                                      const Kavro::Framework::EventParam& Param) {
    if (Event_Type->Equals(&EventBase::evShowQuizScore)) {
        // A parameter without an int leaves points at its earlier value.
        if (const int* value = Param.Get<int>()) points = *value;
        // ShowPanelScore reads points when the delay ends, so a newer score arriving within 1.2 s
        // is the one shown.
        StartRoutine(DelayMethod([this] { ShowPanelScore(); }, 1.2f));
    } else if (Event_Type->Equals(&EventBase::evButtonQuizCompleteReleased) ||
               Event_Type->Equals(&EventBase::evBackToPrevious)) {
        Leave();
    }
}

void ControllerMainSceneQuiz::ShowPanelScore() {
    if (ScorePanel* panel = score.Get()) panel->ShowStars(points);
}

void ControllerMainSceneQuiz::Leave() {
    Kavro::Framework::PersistentCanvas* canvas = Kavro::Framework::PersistentCanvas::Instance();
    // A request during a running transition is dropped, so pressing back repeatedly does not go
    // back several scenes.
    if (!canvas || canvas->IsTransitioning()) return;
    canvas->BackToPreviousScene();
}

ENGINE_COMPONENT(ControllerMainSceneQuiz) {
    t.Base<Kavro::Framework::BaseSceneController>().Field("score", &ControllerMainSceneQuiz::score);
}

}  // namespace Lumivarra
