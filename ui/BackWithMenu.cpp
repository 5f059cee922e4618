/*
 * Exposes a back step of exactly one change to scene data, through the method name "MenuHandler"
 * registered with the component.
 */
#include "ui/BackWithMenu.h"

#include "engine/reflect/ComponentRegistry.h"
#include "framework/SceneManager.h"

namespace Kavro::Framework {

void BackWithMenu::MenuHandler() {
    if (SceneManager* scenes = SceneManager::Instance()) scenes->BackToPreviousScene(1);
}

ENGINE_COMPONENT(BackWithMenu) { t.Base<KavroBehaviour>().Method("MenuHandler", &BackWithMenu::MenuHandler); }

}  // namespace Kavro::Framework
