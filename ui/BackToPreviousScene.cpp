/*
 * Forwards evBackToPrevious from the event bus to one SceneManager call. Register and Unregister
 * each run the base step first and skip the bus when there is no EventManager.
 */
#include "ui/BackToPreviousScene.h"

#include "engine/reflect/ComponentRegistry.h"
#include "framework/EventBase.h"
#include "framework/SceneManager.h"

namespace Kavro::Framework {

void BackToPreviousScene::Register() {
    KavroBehaviour::Register();
    if (EventManager* bus = EventManager::Instance()) bus->AddListener(&EventBase::evBackToPrevious, this);
}

void BackToPreviousScene::Unregister() {
    KavroBehaviour::Unregister();
    if (EventManager* bus = EventManager::Instance()) bus->RemoveListener(&EventBase::evBackToPrevious, this);
}

void BackToPreviousScene::OnEvent(const EventBase* Event_Type, const std::string&, Engine::Component*, const EventParam&) {
    if (!Event_Type->Equals(&EventBase::evBackToPrevious) || isLoading) return;
    // Set before the call, so an event raised while the scene manager works is already refused.
    // Nothing in this class resets it.
    isLoading = true;
    if (SceneManager* scenes = SceneManager::Instance()) scenes->BackToPreviousScene(numberOfBacks);
}

ENGINE_COMPONENT(BackToPreviousScene) {
    t.Base<KavroBehaviour>().Field("numberOfBacks", &BackToPreviousScene::numberOfBacks);
}

}  // namespace Kavro::Framework
