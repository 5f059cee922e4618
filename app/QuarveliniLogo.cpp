#include "app/QuarveliniLogo.h"

#include "app/Constants.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/scene/Scenes.h"
#include "framework/SceneManager.h"

namespace Lumivarra {

using Kavro::Framework::SceneManager;

void QuarveliniLogo::Start() {
    BaseSceneController::Start();
    // The next scene is read ahead while the logo shows: its change has no
    // fade to hide its load behind. The reading starts with the second frame,
    // so that its decoding never competes with the app's first frame.
    StartRoutine(DelayMethod([] { Engine::Scenes::Prefetch(NextScene()); }, 0));
    StartRoutine(DelayMethod([this] { EndSplash(); }, TIMER));
}

std::string QuarveliniLogo::NextScene() {
    return Engine::Preferences::GetInt(Constants::FIRST_START, 0) != 0 ? Constants::MAIN_SCENE
                                                                        : Constants::INFO_SCENE_FIRST_START;
}

void QuarveliniLogo::EndSplash() {
    const std::string target = NextScene();
    if (SceneManager* manager = SceneManager::Instance()) {
        manager->StartLoadingLevel(target, SceneManager::TransitionType::RAW, false);
    } else {
        // Without the framework's scene manager the app would stay on the
        // logo for good: change directly.
        Engine::Log::Error("QuarveliniLogo: no SceneManager; loading '" + target + "' directly");
        Engine::Scenes::LoadScene(target);
    }
}

ENGINE_COMPONENT(QuarveliniLogo) { t.Base<Kavro::Framework::BaseSceneController>(); }

}  // namespace Lumivarra
