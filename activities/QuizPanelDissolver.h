#pragma once
// QuizPanelDissolver: the quiz panel's fading element; at evEndQuiz (after the
// base handling, which may start its fade) it switches its scene object off,
// taking the finished quiz off the screen.
#include <string>

#include "app/InfoUIElement.h"

namespace Lumivarra {

// Hides the quiz panel at the end (see the header comment).
class QuizPanelDissolver : public InfoUIElement {
public:
    void Register() override;
    void OnEvent(const Kavro::Framework::EventBase* Event_Type, const std::string& Tag, Engine::Component* Sender,
                 const Kavro::Framework::EventParam& Param) override;
};

}  // namespace Lumivarra
