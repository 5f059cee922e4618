#include "app/InfoPlanetDataHandler.h"

#include "engine/reflect/ComponentRegistry.h"
#include "framework/BaseSceneController.h"
#include "framework/ManagerFactories.h"

namespace Lumivarra {

namespace {
// Start-up adds it to the persistent object "InfoManager".
const bool g_infoManagerFactory = Kavro::Framework::ManagerFactories::RegisterType<InfoPlanetDataHandler>(
    Kavro::Framework::BaseSceneController::InfoManagerName);
}  // namespace

ENGINE_COMPONENT(InfoPlanetDataHandler) { t.Base<Kavro::Framework::KavroBehaviour>(); }

}  // namespace Lumivarra
