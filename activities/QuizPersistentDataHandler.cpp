#include "activities/QuizPersistentDataHandler.h"

#include "engine/platform/Preferences.h"
#include "engine/reflect/ComponentRegistry.h"
#include "framework/BaseSceneController.h"
#include "framework/ManagerFactories.h"

namespace Lumivarra {

namespace {
// Start-up adds it to the persistent object "QuizManager".
const bool g_quizManagerFactory = Kavro::Framework::ManagerFactories::RegisterType<QuizPersistentDataHandler>(
    Kavro::Framework::BaseSceneController::QuizManagerName);
}  // namespace

int QuizPersistentDataHandler::GetPointsByName(const std::string& name) { return Engine::Preferences::GetInt(name, 0); }

ENGINE_COMPONENT(QuizPersistentDataHandler) { t.Base<Kavro::Framework::KavroBehaviour>(); }

}  // namespace Lumivarra
