#pragma once
// QuizHandler: the flow and the score of one quiz. It takes the quiz's
// questions at its first frame, sends them one by one (evSendData, on
// evInitQuizUIOk and after each evTextFadeOutEnded), and judges the answer
// that evVerifyAnswer brings: right -> the Correct sound, the button blinks
// green, a point; wrong -> the Wrong sound, the button blinks red and the
// right one turns green at once. After the last answer the result is stored
// at once; 1 s later the last blink stops, 1 s after that evEndQuiz (the quiz
// panel goes), 1 s after that evShowQuizScore and the Success (3 points or
// more) or Fail sound.
//
// A quiz with fewer questions than usual ends after its last one; a quiz
// with none (no question file could be read) shows NoQuestions (a friendly
// notice of the scene; the back button and key still leave) and stores
// nothing.
#include <memory>
#include <string>
#include <vector>

#include "activities/QuestionData.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/EventManager.h"
#include "framework/KavroBehaviour.h"

namespace Engine {
class AudioClip;
class AudioSource;
class GameObject;
}  // namespace Engine

namespace Lumivarra {

class QuizAssociationsHolder;
class SingleAnswerButton;

// The quiz flow (see the header comment).
class QuizHandler : public Kavro::Framework::KavroBehaviour, public Kavro::Framework::EventManager::IListener {
public:
    // ----- scene data -----
    std::shared_ptr<Engine::AudioClip> Correct;
    std::shared_ptr<Engine::AudioClip> Wrong;
    std::shared_ptr<Engine::AudioClip> Success;
    std::shared_ptr<Engine::AudioClip> Fail;
    Engine::WeakRef<QuizAssociationsHolder> Associator;
    Engine::WeakRef<Engine::GameObject> NoQuestions;

    // ----- run time -----
    std::vector<QuestionData> Questions;
    int currentQuestionIndex = 0;
    int points = 0;
    bool LockButtons = false;
    Engine::WeakRef<SingleAnswerButton> finalAnswer;

    // Before UI_QuizController, which posts evInitQuizUIOk when it registers.
    int StartOrder() const override { return -10; }
    void Start() override;
    void Register() override;
    void Unregister() override;
    void OnEvent(const Kavro::Framework::EventBase* Event_Type, const std::string& Tag, Engine::Component* Sender,
                 const Kavro::Framework::EventParam& Param) override;

private:
    void SendCurrentQuestion();
    void Judge(SingleAnswerButton* button);
    Engine::Routine EndQuiz();
    void Play(const std::shared_ptr<Engine::AudioClip>& clip);

    Engine::WeakRef<Engine::AudioSource> source_;
};

}  // namespace Lumivarra
