#pragma once
// PersistentCanvas: the fade-to-colour scene changer with its own back
// stack. A Singleton carried by the "SingletonCanvas" object (a copy of the
// template of that name, made by the first scene controller), which survives
// every scene load and draws above every scene's interface.
//
// A change: TransitionIn shows the full-screen obscure panel in the given
// colour (its alpha is where the fade starts) and its FadeInPanel raises the
// opacity; evFadeInCompleted makes this load the scene; the scene-loaded
// notification starts the FadeOutPanel while the panel is shown; and
// evFadeOutCompleted hides the panel and accepts the next change. With the
// defaults (FadeSpeed 2, Percentage 1) a change from transparent black covers
// in 0.5 s and uncovers in 0.5 s; one from alpha 0.85 covers in 0.075 s.
// Requests made while a change runs are dropped; callers that must not lose
// one check IsTransitioning() first. Loads made by others (SceneManager)
// show no fade.
//
// Sound behaviour where the rule alone would lock the application: a change
// to a scene that does not exist is dropped with an error line (no fade, no
// back-stack entry), and an evFadeInCompleted that arrives while no change
// waits for its load is ignored.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/EventManager.h"
#include "framework/SceneStructure.h"
#include "framework/Singleton.h"

namespace Engine {
class Image;
}

namespace Kavro::Framework {

class FadeInPanel;
class FadeOutPanel;

// The persistent fade changer (see the header comment).
class PersistentCanvas : public Singleton<PersistentCanvas>, public EventManager::IListener {
public:
    // Back stack of the changes made through TransitionIn (back() is the top).
    std::vector<SceneStructure> SceneHistorical;

    PersistentCanvas() = default;
    ~PersistentCanvas() override;

    // First frame: registration, then finds the fade components among the
    // children, takes the image on the FadeInPanel's object as the obscure
    // panel and hides that object (unless a change already runs).
    void Start() override;
    // Scene-loaded notification, evFadeInCompleted and evFadeOutCompleted.
    void Register() override;
    void Unregister() override;
    void OnDestroy() override;
    void OnEvent(const EventBase* Event_Type, const std::string& Tag, Engine::Component* Sender,
                 const EventParam& Param) override;

    // Fades to panelColor (r, g, b from 0 to 1; alpha = the starting opacity)
    // and changes to sceneName. previous = true marks a back move: nothing is
    // pushed; otherwise (sceneName, current scene) is pushed. Dropped while a
    // change runs.
    void TransitionIn(const std::string& sceneName, Engine::Color panelColor, bool previous);
    // Pops the top entry and fades (from transparent black, as a back move)
    // to its previous scene; nothing while a change runs or when the stack is
    // empty.
    void BackToPreviousScene();
    // True from the start of a fade-in to the end of the fade-out.
    bool IsTransitioning() const { return isTransitionRunning; }
    // The active scene's name.
    std::string GetCurrentSceneName() const;
    // PreviousScene of the top entry, or "" when the stack is empty.
    std::string GetPreviousSceneName() const;

    // The parts found at the first frame (null before it or when missing).
    FadeInPanel* GetFadeInComponent() const { return FadeInComponent.Get(); }
    FadeOutPanel* GetFadeOutComponent() const { return FadeOutComponent.Get(); }
    Engine::Image* GetObscurePanel() const { return ObscurePanel.Get(); }
    // The scene waiting for the end of the fade-in ("" when none).
    const std::string& GetSceneToLoad() const { return SceneToLoad; }

private:
    // Finds the fade components and the panel image if not found yet.
    void FindParts();
    void OnSceneLoaded(const std::string& scene);

    Engine::WeakRef<FadeInPanel> FadeInComponent;
    Engine::WeakRef<FadeOutPanel> FadeOutComponent;
    Engine::WeakRef<Engine::Image> ObscurePanel;
    std::string SceneToLoad;
    bool isTransitionRunning = false;
    int sceneListener_ = 0;
};

}  // namespace Kavro::Framework
