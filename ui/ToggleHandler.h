#pragma once
// ToggleHandler: keeps one quiz answer selected at a time. Answer buttons
// post evButtonAnswerReleased with themselves as parameter: the released one
// becomes the selection (a second tap on it deselects it; selecting another
// resets the previous one through its registered method "Reset").
// evButtonCheckReleased with an answer selected locks the answers and posts
// evVerifyAnswer with that answer as parameter. Everything is ignored until
// evStartQuiz unlocks the answers, and again after each check until the next
// evStartQuiz.
#include <string>

#include "engine/core/Object.h"
#include "framework/EventManager.h"
#include "framework/KavroBehaviour.h"

namespace Kavro::Framework {

// The one-answer selector of the quiz (see the header comment).
class ToggleHandler : public KavroBehaviour, public EventManager::IListener {
public:
    // The selected answer button, or none (not owned).
    Engine::WeakRef<Engine::Component> currentSelected;
    bool LockButtons = true;

    ToggleHandler() = default;

    void Register() override;
    void Unregister() override;
    void OnEvent(const EventBase* Event_Type, const std::string& Tag, Engine::Component* Sender,
                 const EventParam& Param) override;

private:
    static void ResetAnswer(Engine::Component* answer);
};

}  // namespace Kavro::Framework
