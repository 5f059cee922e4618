/*
 * Makes sure an InitManager exists when a controller wakes, and reports the page as unloaded when
 * the controller is destroyed.
 */
#include "framework/BasePageController.h"

#include "engine/core/World.h"
#include "engine/reflect/ComponentRegistry.h"
#include "framework/InitManager.h"
#include "framework/ManagerFactories.h"

namespace Kavro::Framework {

void BasePageController::Awake() {
    KavroBehaviour::Awake();
    // An InitManager found here is reused, so later controllers do not create a second one.
    if (Engine::World::Get().FindObjectOfType<InitManager>()) return;
    Engine::GameObject* go = Engine::World::Get().CreateObject(InitManagerName);
    go->AddComponent<InitManager>();
}

void BasePageController::OnDestroy() {
    KavroBehaviour::OnDestroy();
    ManagerFactories::NotifyPageUnloaded();
}

ENGINE_COMPONENT(BasePageController) { t.Base<KavroBehaviour>(); }

}  // namespace Kavro::Framework
