/*
 * Runs a quiz as a sequence of steps driven by bus events. currentQuestionIndex names the question
 * to send or judge; Judge advances it, so the next fade-out event sends the following question.
 * LockButtons admits one answer per question: Judge sets it and evStartQuiz clears it. The last
 * answer starts EndQuiz, which announces the result in timed steps.
 */
#include "activities/QuizHandler.h"

#include "activities/QuizAssociationsHolder.h"
#include "activities/QuizPersistentDataHandler.h"
#include "activities/SingleAnswerButton.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "framework/DLog.h"
#include "framework/EventBase.h"
#include "ui/UISound.h"

namespace Lumivarra {

using Kavro::Framework::EventBase;
using Kavro::Framework::EventManager;
using Kavro::Framework::EventParam;

void QuizHandler::Start() {
    KavroBehaviour::Start();
    if (QuizPersistentDataHandler* data = QuizPersistentDataHandler::Instance()) Questions = data->LoadQuestions();
    else Kavro::Framework::DLog::error("QuizHandler: nessun QuizPersistentDataHandler, nessuna domanda", this);
    currentQuestionIndex = 0;
    points = 0;
    source_ = GetGameObject()->GetComponent<Engine::AudioSource>();
    if (Questions.empty()) {
        Kavro::Framework::DLog::error("QuizHandler: nessuna domanda da mostrare", this);
        // The lock holds, because evStartQuiz releases it only when there are questions.
        LockButtons = true;
        if (Engine::GameObject* notice = NoQuestions.Get()) notice->SetActive(true);
    }
}

void QuizHandler::Register() {
    KavroBehaviour::Register();
    if (EventManager* bus = EventManager::Instance()) {
        bus->AddListener(&EventBase::evVerifyAnswer, this);
        bus->AddListener(&EventBase::evTextFadeOutEnded, this);
        bus->AddListener(&EventBase::evInitQuizUIOk, this);
        bus->AddListener(&EventBase::evStartQuiz, this);
    }
}

void QuizHandler::Unregister() {
    KavroBehaviour::Unregister();
    if (EventManager* bus = EventManager::Instance()) bus->RemoveListener(this);
}

void QuizHandler::OnEvent(const EventBase* Event_Type, const std::string&, Engine::Component*, const EventParam& Param) {
    if (Event_Type->Equals(&EventBase::evInitQuizUIOk) || Event_Type->Equals(&EventBase::evTextFadeOutEnded)) {
        SendCurrentQuestion();
    } else if (Event_Type->Equals(&EventBase::evStartQuiz)) {
        if (!Questions.empty()) LockButtons = false;
    } else if (Event_Type->Equals(&EventBase::evVerifyAnswer)) {
        Engine::Object* const* object = Param.Get<Engine::Object*>();
        // The order matters: a dynamic_cast on a destroyed object would be invalid, so IsDead is
        // asked first. An object of another type gives null and is ignored.
        auto* button = object && !Engine::IsDead(*object) ? dynamic_cast<SingleAnswerButton*>(*object) : nullptr;
        if (button) Judge(button);
    }
}

void QuizHandler::SendCurrentQuestion() {
    // After the last answer the index equals Questions.size(), so a late fade-out event sends
    // nothing.
    if (currentQuestionIndex >= static_cast<int>(Questions.size())) return;
    QuestionData& question = Questions[static_cast<size_t>(currentQuestionIndex)];
    // Set before the event data takes its copy of the question, so that listeners receive the
    // right number.
    question.ProgressiveNumber = currentQuestionIndex;
    if (EventManager* bus = EventManager::Instance())
        bus->PostNotification(&EventBase::evSendData, "", nullptr,
                              EventParam(std::make_shared<const QuestionEventData>(question)));
}

void QuizHandler::Judge(SingleAnswerButton* button) {
    if (LockButtons || currentQuestionIndex >= static_cast<int>(Questions.size())) return;
    // Locked before anything else happens, so a second verify event can neither score again nor
    // skip a question.
    LockButtons = true;
    const QuestionData& question = Questions[static_cast<size_t>(currentQuestionIndex)];
    const Engine::Text* text = button->TextComponent.Get();
    // The text on the button decides, not its position; a button without a text counts as wrong.
    if (text && question.IsCorrect(text->GetText())) {
        Play(Correct);
        button->SetCorrect();
        ++points;
    } else {
        Play(Wrong);
        button->SetWrong();
        QuizAssociationsHolder* associator = Associator.Get();
        // Without an associator or a marked button, only the wrong answer's feedback is shown.
        if (SingleAnswerButton* right = associator ? associator->GetCorrectAnswerButton() : nullptr)
            right->SetDirectlyCorrect();
    }
    // Advanced only after judging, which needs the old index. In a quiz of five, the fifth answer
    // moves it from 4 to 5, which equals the size and starts the ending.
    ++currentQuestionIndex;
    if (currentQuestionIndex == static_cast<int>(Questions.size())) {
        finalAnswer = button;
        // Stored before the waits in EndQuiz, so the result does not depend on that routine
        // running to its end.
        if (QuizPersistentDataHandler* data = QuizPersistentDataHandler::Instance()) data->SetQuizPoints(points);
        StartRoutine(EndQuiz());
    }
}

Engine::Routine QuizHandler::EndQuiz() {
    co_await Engine::WaitSeconds{1.0f};
    if (SingleAnswerButton* last = finalAnswer.Get()) last->StopBlink();
    finalAnswer.Reset();
    co_await Engine::WaitSeconds{1.0f};
    // The bus is looked up again after each wait, because it may have gone in the meantime.
    if (EventManager* bus = EventManager::Instance()) bus->PostNotification(&EventBase::evEndQuiz, "", nullptr, EventParam(points));
    co_await Engine::WaitSeconds{1.0f};
    if (EventManager* bus = EventManager::Instance())
        bus->PostNotification(&EventBase::evShowQuizScore, "", nullptr, EventParam(points));
    // The limit is a number of points, not a share of the questions: 3 plays Success, 2 plays
    // Fail.
    Play(points >= 3 ? Success : Fail);
}

void QuizHandler::Play(const std::shared_ptr<Engine::AudioClip>& clip) {
    // A clip left unset in the scene is silent and does not disturb the quiz flow.
    if (clip) Kavro::Framework::UISound::Play(source_.Get(), clip);
}

ENGINE_COMPONENT(QuizHandler) {
    t.Base<Kavro::Framework::KavroBehaviour>()
        .Field("Correct", &QuizHandler::Correct)
        .Field("Wrong", &QuizHandler::Wrong)
        .Field("Success", &QuizHandler::Success)
        .Field("Fail", &QuizHandler::Fail)
        .Field("Associator", &QuizHandler::Associator)
        .Field("NoQuestions", &QuizHandler::NoQuestions);
}

}  // namespace Lumivarra
