/*
 * Joins two sources of a back request, the event bus and the input manager's back button, in
 * BackHandler, which then either quits or starts a faded return. Register and Unregister pair both
 * subscriptions.
 */
#include "ui/BackWithFade.h"

#include "engine/reflect/ComponentRegistry.h"
#include "engine/runtime/Application.h"
#include "engine/scene/Scenes.h"
#include "framework/EventBase.h"
#include "framework/PersistentCanvas.h"
#include "framework/SceneManager.h"
#include "input/InputManager.h"

namespace Kavro::Framework {

void BackWithFade::Register() {
    KavroBehaviour::Register();
    if (EventManager* bus = EventManager::Instance()) bus->AddListener(&EventBase::evBackToPrevious, this);
    // A backKey_ of 0 means not subscribed, so a repeated Register does not add a second callback.
    // The lambda captures this, so Unregister has to remove it before the component goes away.
    if (InputManager* input = InputManager::Existing())
        if (!backKey_) backKey_ = input->onBackButton.Subscribe([this] { BackHandler(); });
}

void BackWithFade::Unregister() {
    KavroBehaviour::Unregister();
    if (EventManager* bus = EventManager::Instance()) bus->RemoveListener(&EventBase::evBackToPrevious, this);
    if (InputManager* input = InputManager::Existing()) input->onBackButton.Unsubscribe(backKey_);
    backKey_ = 0;
}


void BackWithFade::OnEvent(const EventBase* Event_Type, const std::string&, Engine::Component*, const EventParam&) {
    if (Event_Type->Equals(&EventBase::evBackToPrevious) && !IsLoading) BackHandler();
}

void BackWithFade::BackHandler() {
    PersistentCanvas* canvas = PersistentCanvas::Instance();
    // Returns before IsLoading is set, so an event refused during a transition does not use up the
    // single step.
    if (canvas && canvas->IsTransitioning()) return;
    IsLoading = true;
    SceneManager* scenes = SceneManager::Instance();
    // Without a scene manager the engine's active scene name decides whether to quit.
    const std::string current = scenes ? scenes->GetCurrentSceneName() : Engine::Scenes::GetActiveSceneName();
    if (current == MainSceneName) {
        Engine::Application::Quit();
        return;
    }
    if (canvas) canvas->BackToPreviousScene();
}

ENGINE_COMPONENT(BackWithFade) { t.Base<KavroBehaviour>(); }

}  // namespace Kavro::Framework
