/*
 * Remembers which quiz is being played, stores its result in the preferences and passes on its
 * questions. The quiz name ties these together: it is the key of the points, it selects the passed
 * flag and it filters the questions. SetQuiz must therefore come before LoadQuestions and
 * SetQuizPoints.
 */
#include "activities/QuizPersistentDataHandler.h"

#include "activities/QuizJsonLoader.h"
#include "app/Constants.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Preferences.h"
#include "engine/reflect/ComponentRegistry.h"
#include "framework/BaseSceneController.h"
#include "framework/DLog.h"
#include "framework/ManagerFactories.h"

namespace Lumivarra {

namespace {
// Start-up adds it to the persistent object "QuizManager", with the question
// loader beside it (which reads the application's own file, not the data
// folder's).
const bool g_quizManagerFactory = Kavro::Framework::ManagerFactories::RegisterType<QuizPersistentDataHandler>(
    Kavro::Framework::BaseSceneController::QuizManagerName, [](QuizPersistentDataHandler& handler) {
        // The flag has to be set before the loader's Start, which copies it to the serializer.
        if (QuizJsonLoader* loader = handler.GetGameObject()->AddComponent<QuizJsonLoader>())
            loader->ForceLoadFromFile = false;
    });
}  // namespace

int QuizPersistentDataHandler::GetPointsByName(const std::string& name) { return Engine::Preferences::GetInt(name, 0); }

// The points are overwritten even by a worse run, while the flag stays: 4 points and then 1 leave
// the points at 1 and the flag at 1.
void QuizPersistentDataHandler::SetQuizPoints(int points) {
    if (currentQuiz.empty()) {
        Kavro::Framework::DLog::warning("QuizPersistentDataHandler: nessun quiz in corso, punti non salvati", this);
        return;
    }
    Engine::Preferences::SetInt(currentQuiz, points);
    if (points < 3) return;
    // A quiz name outside these four keeps its points but gets no passed flag.
    const char* flag = nullptr;
    if (currentQuiz == "Quiz_1") flag = Constants::QUIZ_1_OK;
    else if (currentQuiz == "Quiz_2") flag = Constants::QUIZ_2_OK;
    else if (currentQuiz == "Quiz_3") flag = Constants::QUIZ_3_OK;
    else if (currentQuiz == Constants::QUIZ_FINAL_NAME) flag = Constants::QUIZ_FINALE_OK;
    if (flag && Engine::Preferences::GetInt(flag, 0) == 0) Engine::Preferences::SetInt(flag, 1);
}

std::vector<QuestionData> QuizPersistentDataHandler::LoadQuestions() const {
    const QuizJsonLoader* loader = QuizJsonLoader::Instance();
    if (!loader) {
        Kavro::Framework::DLog::error("QuizPersistentDataHandler: nessun QuizJsonLoader", this);
        return {};
    }
    return loader->GetRandomQuestions(currentQuiz);
}

ENGINE_COMPONENT(QuizPersistentDataHandler) { t.Base<Kavro::Framework::KavroBehaviour>(); }

}  // namespace Lumivarra
