#pragma once
// UI_QuizController: puts each question on screen. On evSendData it writes the
// question and its four answers in a new random order, records which button
// holds the right answer, and fades the texts (and the answer panels faded
// out before) in at FADE x FadeMultiplier per second; when the question is
// opaque it posts evStartQuiz. On evStartFadeOutText it fades the texts and
// the judged panel (and, after a right answer, the same panel as correct one)
// out, then posts evTextFadeOutEnded. It posts evInitQuizUIOk when it
// registers; it starts after QuizHandler, which must already hold its
// questions.
#include <string>
#include <vector>

#include "activities/QuestionData.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/EventManager.h"
#include "framework/KavroBehaviour.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Lumivarra {

class QuizAssociationsHolder;

// The quiz's texts and fades (see the header comment).
class UI_QuizController : public Kavro::Framework::KavroBehaviour, public Kavro::Framework::EventManager::IListener {
public:
    static constexpr float FADE = 0.05f;  // alpha per second, before FadeMultiplier

    // ----- scene data -----
    Engine::WeakRef<Engine::Text> Question;
    std::vector<Engine::WeakRef<Engine::Text>> Answers;        // four, one in each answer button
    std::vector<Engine::WeakRef<Engine::Image>> AnswerPanels;  // the buttons' backgrounds, same order
    float FadeMultiplier = 20.0f;
    Engine::WeakRef<QuizAssociationsHolder> Associator;

    // ----- run time -----
    QuestionData Data;
    std::vector<std::string> AnswersToShuffle;
    int ButtonToReset = 0;
    int CorrectAnswerToReset = 0;

    int StartOrder() const override { return 10; }
    void Register() override;
    void Unregister() override;
    void OnEvent(const Kavro::Framework::EventBase* Event_Type, const std::string& Tag, Engine::Component* Sender,
                 const Kavro::Framework::EventParam& Param) override;

private:
    Engine::Routine FadeIn();
    Engine::Routine FadeOut();
    void ShowQuestion(const QuestionData& question);
    void AddAlphaToAll(float delta);

    Engine::RoutineHandle fade_;
};

}  // namespace Lumivarra
