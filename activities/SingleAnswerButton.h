#pragma once
// SingleAnswerButton: one answer of the quiz. A release with the finger still
// on it posts the button's release event (evButtonAnswerReleased) with the
// button itself as parameter; the selection is kept by ToggleHandler, and the
// selected answer shows the Selected colour. Judged,
// it blinks in its Correct or Wrong colour for 1 s (swapping with Selected
// every 0.1 s), holds that colour 1 s more, then posts evStartFadeOutText
// tagged "Correct" or "Wrong" with its scene object. Every evSendData (a new
// question) resets it to Unchecked and the Normal colour.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/EventManager.h"
#include "ui/ButtonBase.h"

namespace Engine {
class Text;
}

namespace Lumivarra {

// One quiz answer button (see the header comment).
class SingleAnswerButton : public Kavro::Framework::ButtonBase, public Kavro::Framework::EventManager::IListener {
public:
    enum class AnswerState { Unchecked = 1, Correct = 2, Wrong = 3 };

    // ----- scene data -----
    Engine::WeakRef<Engine::Text> TextComponent;
    Engine::Color Normal = Engine::Color(1, 1, 1, 1);
    Engine::Color Selected = Engine::Color(1, 0.85f, 0.3f, 1);
    Engine::Color Correct = Engine::Color(0.3f, 0.85f, 0.4f, 1);
    Engine::Color Wrong = Engine::Color(0.95f, 0.35f, 0.35f, 1);

    // ----- run time -----
    AnswerState state = AnswerState::Unchecked;

    void Start() override;
    void Register() override;
    void Unregister() override;
    // Replaces the base release: sound, pressed look off, and the release
    // event (with this button as parameter) only with the finger still on it.
    // The answer the selector now holds shows the Selected colour.
    void ButtonReleased() override;

    void OnEvent(const Kavro::Framework::EventBase* Event_Type, const std::string& Tag, Engine::Component* Sender,
                 const Kavro::Framework::EventParam& Param) override;

    // Judged right / wrong: blink in that colour, then ask for the fade-out.
    void SetCorrect();
    void SetWrong();
    // Shows the Correct colour at once (the right answer after a wrong one).
    void SetDirectlyCorrect();
    // Stops the blink and shows the judged colour (nothing while Unchecked).
    void StopBlink();
    // Unchecked, Normal colour, no blink. Also called by ToggleHandler on a
    // deselection, by name ("Reset").
    void Reset();
    Engine::Routine VisualBlink(Engine::Color colorBlink);

private:
    void SetColor(const Engine::Color& color);

    Engine::RoutineHandle blink_;
};

}  // namespace Lumivarra
