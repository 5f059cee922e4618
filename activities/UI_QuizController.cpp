/*
 * Shows a quiz question and fades it in or out, driven by bus events. OnEvent either hands a
 * received question to ShowQuestion, which writes the texts and starts FadeIn, or picks the panels
 * to fade and starts FadeOut. Both fades step through AddAlphaToAll and share the handle fade_, so
 * starting one stops the other first. The panel indices chosen for a fade-out stay set, so the
 * next fade-in brings the same panels back.
 */
#include "activities/UI_QuizController.h"

#include "activities/QuizAssociationsHolder.h"
#include "activities/Randomizer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/DLog.h"
#include "framework/EventBase.h"

namespace Lumivarra {

using Kavro::Framework::EventBase;
using Kavro::Framework::EventManager;

namespace {
// Serves both Text and Image through GetColor and SetColor. The sum is not clamped here, so a last
// step may pass 0 or 1; the fade loops therefore test with <= and >=.
template <class G>
void AddAlpha(G* graphic, float delta) {
    if (!graphic) return;
    Engine::Color c = graphic->GetColor();
    c.a += delta;
    graphic->SetColor(c);
}
}  // namespace

void UI_QuizController::Register() {
    KavroBehaviour::Register();
    EventManager* bus = EventManager::Instance();
    if (!bus) return;
    bus->AddListener(&EventBase::evSendData, this);
    bus->AddListener(&EventBase::evStartFadeOutText, this);
    // Posted after both listeners are added, so a question sent in answer to it is not missed.
    bus->PostNotification(&EventBase::evInitQuizUIOk);
}

void UI_QuizController::Unregister() {
    KavroBehaviour::Unregister();
    if (EventManager* bus = EventManager::Instance()) {
        bus->RemoveListener(&EventBase::evSendData, this);
        bus->RemoveListener(&EventBase::evStartFadeOutText, this);
    }
}

void UI_QuizController::OnEvent(const EventBase* Event_Type, const std::string& Tag, Engine::Component*,
                                const Kavro::Framework::EventParam& Param) {
    if (Event_Type->Equals(&EventBase::evSendData)) {
        const QuestionEventData* sent = Param.GetData<QuestionEventData>();
        if (!sent) {
            Kavro::Framework::DLog::error("UI_QuizController: evSendData senza domanda", this);
            return;
        }
        ShowQuestion(sent->Question);
        return;
    }
    if (Event_Type->Equals(&EventBase::evStartFadeOutText)) {
        // The parameter holds a pointer to the judged object. When it is absent no panel matches,
        // ButtonToReset stays -1 and AddAlphaToAll skips that panel.
        Engine::Object* const* object = Param.Get<Engine::Object*>();
        const Engine::Object* judged = object ? *object : nullptr;
        ButtonToReset = -1;
        for (size_t i = 0; i < AnswerPanels.size(); ++i) {
            const Engine::Image* panel = AnswerPanels[i].Get();
            if (panel && judged && panel->GetGameObject() == judged) ButtonToReset = static_cast<int>(i);
        }
        // Stays -1 unless the tag is exactly "Correct" and the holder is present.
        CorrectAnswerToReset = -1;
        if (Tag == "Correct")
            if (const QuizAssociationsHolder* associator = Associator.Get())
                CorrectAnswerToReset = associator->GetCorrectIndexButton();
        StopRoutine(fade_);
        fade_ = StartRoutine(FadeOut());
    }
}

void UI_QuizController::ShowQuestion(const QuestionData& question) {
    Data = question;
    if (Engine::Text* q = Question.Get()) q->SetText(Data.QuestionText());
    // The shuffle works on a copy, so Data keeps the answers in their own order for SetList.
    AnswersToShuffle = Data.AnswerList();
    Randomizer::ShuffleList(AnswersToShuffle);
    // Texts beyond the list are blanked: with four texts and three answers, the fourth gets an
    // empty string.
    for (size_t i = 0; i < Answers.size(); ++i)
        if (Engine::Text* answer = Answers[i].Get()) answer->SetText(i < AnswersToShuffle.size() ? AnswersToShuffle[i] : "");
    if (QuizAssociationsHolder* associator = Associator.Get()) associator->SetList(Answers, Data);
    StopRoutine(fade_);
    fade_ = StartRoutine(FadeIn());
}

void UI_QuizController::AddAlphaToAll(float delta) {
    AddAlpha(Question.Get(), delta);
    for (auto& answer : Answers) AddAlpha(answer.Get(), delta);
    const int panels = static_cast<int>(AnswerPanels.size());
    if (ButtonToReset >= 0 && ButtonToReset < panels) AddAlpha(AnswerPanels[static_cast<size_t>(ButtonToReset)].Get(), delta);
    if (CorrectAnswerToReset >= 0 && CorrectAnswerToReset < panels)
        AddAlpha(AnswerPanels[static_cast<size_t>(CorrectAnswerToReset)].Get(), delta);
}

Engine::Routine UI_QuizController::FadeIn() {
    while (true) {
        const Engine::Text* q = Question.Get();
        // The question's text alone decides when the fade ends; if it is gone, the loop ends at
        // once and the event below is still posted.
        if (!q || q->GetColor().a >= 1.0f) break;
        // With the defaults, 0.05 x 20 gives 1 alpha per second: a 0.02 s frame adds 0.02, so a
        // full fade takes about 50 frames.
        AddAlphaToAll(Engine::Time::DeltaTime() * FADE * FadeMultiplier);
        co_await Engine::NextFrame{};
    }
    if (EventManager* bus = EventManager::Instance()) bus->PostNotification(&EventBase::evStartQuiz);
}

Engine::Routine UI_QuizController::FadeOut() {
    while (true) {
        const Engine::Text* q = Question.Get();
        if (!q || q->GetColor().a <= 0.0f) break;
        AddAlphaToAll(-Engine::Time::DeltaTime() * FADE * FadeMultiplier);
        co_await Engine::NextFrame{};
    }
    if (EventManager* bus = EventManager::Instance()) bus->PostNotification(&EventBase::evTextFadeOutEnded);
}

ENGINE_COMPONENT(UI_QuizController) {
    t.Base<Kavro::Framework::KavroBehaviour>()
        .Field("Question", &UI_QuizController::Question)
        .Field("Answers", &UI_QuizController::Answers)
        .Field("AnswerPanels", &UI_QuizController::AnswerPanels)
        .Field("FadeMultiplier", &UI_QuizController::FadeMultiplier)
        .Field("Associator", &UI_QuizController::Associator);
}

}  // namespace Lumivarra
