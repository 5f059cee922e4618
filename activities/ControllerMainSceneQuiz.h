#pragma once
// ControllerMainSceneQuiz: the quiz scene's controller. At evShowQuizScore it
// keeps the points and, 1.2 s later, fills the score panel. The score panel's
// button (evButtonQuizCompleteReleased), the back button (evBackToPrevious)
// and the back key go back along the fade path to where the quiz was opened.
#include <string>

#include "engine/core/Object.h"
#include "framework/BaseSceneController.h"
#include "framework/EventManager.h"

namespace Lumivarra {

class ScorePanel;

// The quiz scene's controller (see the header comment).
class ControllerMainSceneQuiz : public Kavro::Framework::BaseSceneController,
                                public Kavro::Framework::EventManager::IListener {
public:
    Engine::WeakRef<ScorePanel> score;
    int points = 0;

    void Register() override;
    void Unregister() override;
    void OnEvent(const Kavro::Framework::EventBase* Event_Type, const std::string& Tag, Engine::Component* Sender,
                 const Kavro::Framework::EventParam& Param) override;

    void ShowPanelScore();

private:
    void Leave();

    int backKey_ = 0;
};

}  // namespace Lumivarra
