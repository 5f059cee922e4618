#include "app/AppSetup.h"

#include "app/Constants.h"
#include "app/ControllerInfoScene.h"
#include "app/InfoPlanetDataHandler.h"
#include "app/QuarveliniLogo.h"
#include "engine/core/Layers.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Application.h"
#include "engine/scene/Scenes.h"

namespace Lumivarra {
namespace {
bool g_installed = false;
}  // namespace

void AppSetup::Install() {
    if (g_installed) return;
    g_installed = true;
    // The data folder is <per-user data>/Kavro/Lumivarra/.
    Engine::Platform::SetProduct("Kavro", Constants::Product_Name);
    // Layers the scenes name: objects a layer move leaves alone, the
    // backdrop, and the bodies of the solar system.
    Engine::Layers::Define("NoChange", 8);
    Engine::Layers::Define("Background", 9);
    Engine::Layers::Define("Planets", 10);
    // The splash is the build's first scene even when FirstScene.txt is lost;
    // and when the splash itself cannot be built, its wait and its choice of
    // next scene still happen, so the app never sits on an empty screen.
    Engine::Scenes::SetDefaultFirstScene(Constants::SPLASH_SCENE);
    // The information scene's code loads the chosen body's model, inner view
    // and symbol: they are read ahead with the scene's own files.
    Engine::Scenes::AddPrefetchPaths([](const std::string& scene) {
        if (scene != Constants::INFO_PLANET_SCENE) return std::vector<std::string>{};
        const InfoPlanetDataHandler* info = InfoPlanetDataHandler::Instance();
        return info ? ControllerInfoScene::ReadAheadPaths(info->GetPlanet()) : std::vector<std::string>{};
    });
    Engine::Application::SetStartFailureFallback([] { return QuarveliniLogo::NextScene(); }, QuarveliniLogo::TIMER);
}

namespace {
[[maybe_unused]] const bool g_registrar = (AppSetup::Install(), true);
}  // namespace

}  // namespace Lumivarra
