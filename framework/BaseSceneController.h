#pragma once
// BaseSceneController: the controller every scene has (one per scene). Its
// creation hook, after the start-up step of BasePageController:
//   1. when no object named "SingletonCanvas" exists (the first scene of the
//      run, whichever it is): instantiates the template "SingletonCanvas"
//      (the persistent fade changer) and names the copy "SingletonCanvas",
//      then creates the persistent objects "QuizManager" and "InfoManager"
//      (their components come from ManagerFactories entries of those names)
//      and "GameManager" (GameManager). Each is created only if no object of
//      its name exists, and all survive scene loads;
//   2. keeps the scene's audio listener and disables it when the user's
//      music switch is off (which silences the whole scene);
//   3. starts MainTheme when another clip (or nothing) is playing, or glides
//      the volume to Volume when the same clip plays at another volume;
//      nothing when MainTheme is empty.
// Steps 2 and 3 need the sound manager (ISceneMusic); without one they do
// nothing. Subclasses that override Awake call BaseSceneController::Awake first.
#include <memory>

#include "engine/core/Object.h"
#include "framework/BasePageController.h"

namespace Engine {
class AudioClip;
class AudioListener;
}  // namespace Engine

namespace Kavro::Framework {

class ISceneMusic;

// The scene-controller base with the scene's music (see the header comment).
class BaseSceneController : public BasePageController {
public:
    // Names of the persistent objects made by the first controller.
    static constexpr const char* SingletonCanvasName = "SingletonCanvas";
    static constexpr const char* SingletonCanvasPath = "SingletonCanvas";
    static constexpr const char* QuizManagerName = "QuizManager";
    static constexpr const char* InfoManagerName = "InfoManager";
    static constexpr const char* GameManagerName = "GameManager";

    // Scene data: the volume (linear gain) this scene wants its main theme at,
    // and its background music (null: keep whatever plays).
    float Volume = 1.0f;
    std::shared_ptr<Engine::AudioClip> MainTheme;

    void Awake() override;
    // Cross-fades the sound manager's main theme to MainTheme at Volume,
    // looping. Does nothing without a sound manager.
    void PlayMainTheme();

    // The scene's audio listener found at creation (null if none).
    Engine::AudioListener* GetListener() const { return listener.Get(); }

protected:
    Engine::WeakRef<Engine::AudioListener> listener;

private:
    static ISceneMusic* FindMusic();
    static void CreatePersistentObjects();
};

}  // namespace Kavro::Framework
