/*
 * Runs a scene change as a chain of notifications: TransitionIn starts the fade-in, OnEvent
 * requests the load when that fade completes, OnSceneLoaded starts the fade-out, and OnEvent
 * closes the change when that one completes. Two fields carry the state between these steps:
 * SceneToLoad is filled while a load is still to be requested, and isTransitionRunning blocks new
 * changes until the end. Register must have run for the chain to advance, as it connects both the
 * events and the scene-loaded listener.
 */
#include "framework/PersistentCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Image.h"
#include "framework/EventBase.h"
#include "framework/FadeInPanel.h"
#include "framework/FadeOutPanel.h"

namespace Kavro::Framework {

PersistentCanvas::~PersistentCanvas() {
    if (sceneListener_) Engine::Scenes::RemoveLoadedListener(sceneListener_);
}

// Only empty handles are looked up, so repeated calls keep the parts already found. TransitionIn
// calls this too, which lets a change begin before Start has run.
void PersistentCanvas::FindParts() {
    Engine::GameObject* go = GetGameObject();
    if (!go) return;
    if (!FadeInComponent) FadeInComponent = go->GetComponentInChildren<FadeInPanel>(true);
    if (!FadeOutComponent) FadeOutComponent = go->GetComponentInChildren<FadeOutPanel>(true);
    if (!ObscurePanel)
        if (FadeInPanel* in = FadeInComponent.Get()) ObscurePanel = in->GetGameObject()->GetComponent<Engine::Image>();
}

void PersistentCanvas::Start() {
    Singleton<PersistentCanvas>::Start();
    FindParts();
    if (!FadeInComponent || !FadeOutComponent || !ObscurePanel)
        Engine::Log::Error("PersistentCanvas: the fade panel (an Image with FadeInPanel and FadeOutPanel) is missing");
    // A change started before the first frame must survive this: clearing SceneToLoad would make
    // OnEvent ignore the end of the fade-in, and the change would never finish.
    if (!isTransitionRunning) {
        if (Engine::Image* panel = ObscurePanel.Get()) panel->GetGameObject()->SetActive(false);
        SceneToLoad.clear();
    }
}

void PersistentCanvas::Register() {
    Singleton<PersistentCanvas>::Register();
    // The id check keeps a repeated Register from adding a second listener. The lambda holds a
    // plain this pointer, so the listener must be removed before the object goes away.
    if (!sceneListener_) sceneListener_ = Engine::Scenes::AddLoadedListener([this](const std::string& name) { OnSceneLoaded(name); });
    if (EventManager* bus = EventManager::Instance()) {
        bus->AddListener(&EventBase::evFadeInCompleted, this);
        bus->AddListener(&EventBase::evFadeOutCompleted, this);
    }
}

void PersistentCanvas::Unregister() {
    Singleton<PersistentCanvas>::Unregister();
    if (sceneListener_) Engine::Scenes::RemoveLoadedListener(sceneListener_);
    sceneListener_ = 0;
    if (EventManager* bus = EventManager::Instance()) bus->RemoveListener(this);
}

void PersistentCanvas::OnDestroy() {
    if (sceneListener_) Engine::Scenes::RemoveLoadedListener(sceneListener_);
    sceneListener_ = 0;
    Singleton<PersistentCanvas>::OnDestroy();
}

std::string PersistentCanvas::GetCurrentSceneName() const { return Engine::Scenes::GetActiveSceneName(); }

std::string PersistentCanvas::GetPreviousSceneName() const {
    return SceneHistorical.empty() ? std::string() : SceneHistorical.back().PreviousScene;
}

void PersistentCanvas::TransitionIn(const std::string& sceneName, Engine::Color panelColor, bool previous) {
    if (isTransitionRunning) return;
    if (!Engine::Scenes::Exists(sceneName)) {
        Engine::Log::Error("PersistentCanvas: there is no scene '" + sceneName + "'; the change is dropped");
        return;
    }
    FindParts();
    // Going from Menu to Game pushes (Game, Menu), so a later back move leads to Menu.
    if (!previous) SceneHistorical.emplace_back(sceneName, GetCurrentSceneName());
    isTransitionRunning = true;
    if (SceneToLoad.empty()) SceneToLoad = sceneName;
    // The next scene's images decode on worker threads while the fade runs.
    Engine::Scenes::Prefetch(SceneToLoad);
    if (Engine::Image* panel = ObscurePanel.Get()) {
        panel->GetGameObject()->SetActive(true);
        panel->color = panelColor;
    }
    if (FadeInPanel* in = FadeInComponent.Get()) {
        in->FadeIn();
    } else if (EventManager* bus = EventManager::Instance()) {
        // No panel to fade: change at once.
        bus->PostNotification(&EventBase::evFadeInCompleted);
    }
}

void PersistentCanvas::BackToPreviousScene() {
    if (isTransitionRunning || SceneHistorical.empty()) return;
    // A copy, because pop_back below destroys the stack's own element.
    SceneStructure entry = SceneHistorical.back();
    // A way back that cannot be taken keeps its entry.
    if (!Engine::Scenes::Exists(entry.PreviousScene)) {
        Engine::Log::Error("PersistentCanvas: there is no scene '" + entry.PreviousScene + "' to go back to; the back stack is kept");
        return;
    }
    // Popping first loses nothing: the running flag and the scene's existence, the two grounds on
    // which TransitionIn drops a request, were checked above.
    SceneHistorical.pop_back();
    TransitionIn(entry.PreviousScene, Engine::Color(0, 0, 0, 0), true);
}

void PersistentCanvas::OnSceneLoaded(const std::string&) {
    FadeOutPanel* out = FadeOutComponent.Get();
    // Scene loads requested by others arrive here as well. The panel is hidden outside a change,
    // so they start no fade.
    if (out && out->GetGameObject()->IsActiveInHierarchy()) {
        out->FadeOut();
    } else if (isTransitionRunning && SceneToLoad.empty() && !out) {
        // No panel to fade back: the change is over.
        isTransitionRunning = false;
    }
}

void PersistentCanvas::OnEvent(const EventBase* Event_Type, const std::string&, Engine::Component*, const EventParam&) {
    if (Event_Type->Equals(&EventBase::evFadeInCompleted)) {
        if (SceneToLoad.empty()) return;
        Engine::Scenes::LoadScene(SceneToLoad);
        // From here a repeated evFadeInCompleted requests no second load.
        SceneToLoad.clear();
    } else if (Event_Type->Equals(&EventBase::evFadeOutCompleted)) {
        if (Engine::Image* panel = ObscurePanel.Get()) panel->GetGameObject()->SetActive(false);
        isTransitionRunning = false;
    }
}

ENGINE_COMPONENT(PersistentCanvas) { t.Base<KavroBehaviour>(); }

}  // namespace Kavro::Framework
