#pragma once
// SceneManager (Kavro::Framework): replaces the current scene by another one,
// optionally covered by a transition object, and keeps a back stack so that
// "back" returns along the changes made through it. A Singleton created at
// start-up on the object "SceneManager". Independent of the fade changer
// (PersistentCanvas), which keeps its own back stack.
//
// Transition types:
//   IMAGE         the template "PanelPrefabs/TransitionImage" (a TransitionSettings
//                 root) covers the change: at 0 it starts covering with its
//                 "down" sound, the new scene arrives at the next frame and it
//                 starts uncovering with its "up" sound; 1 s after the arrival
//                 the old interface and the image are destroyed and the next
//                 change is accepted.
//   DOUBLE_IMAGE  the same with two halves (transitionTwoImages) that close and
//                 open; the template is the scene's TransitionChanger's
//                 TransizioneNormale, else "PanelPrefabs/TransitionDoubleImage".
//                 Posts evChangeWithDouble (parameter: the scene name).
//   RAW           the scene is replaced at the next frame; the next change is
//                 accepted as soon as it has loaded.
//   FADE          the change is covered by the persistent fade panel
//                 (PersistentCanvas: 0.5 s to opaque black, load, 0.5 s back)
//                 without touching the fade changer's back stack; the next
//                 change is accepted once the fade-out has ended. Without a
//                 PersistentCanvas it behaves as RAW (with a warning).
// The old interface root is the current scene's object named "Canvas": it is
// kept alive over the load, renamed "OldCanvas" and carries the transition
// object until it is destroyed. A scene without "Canvas" gets an empty
// overlay root "OldCanvas" for the transition object instead.
//
// A change requested while another runs is refused (false); so is a change to
// a scene that does not exist (logged), or to an invalid type.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/SceneStructure.h"
#include "framework/Singleton.h"

namespace Engine {
struct Sprite;
}

namespace Kavro::Framework {

// The scene loader with transitions and its back stack (see the header comment).
class SceneManager : public Singleton<SceneManager> {
public:
    // There is no value 0.
    enum class TransitionType { IMAGE = 1, FADE = 2, DOUBLE_IMAGE = 3, RAW = 4 };
    // "IMAGE", "FADE", "DOUBLE_IMAGE", "RAW" ("?" for anything else).
    static const char* TransitionTypeName(TransitionType type);

    // Two sprites for 4:3 and 16:9 screens; kept for scene data, not read here.
    struct Immagini {
        std::shared_ptr<Engine::Sprite> Transition_4_3;
        std::shared_ptr<Engine::Sprite> Transition_16_9;
    };

    static constexpr const char* TransitionImagePath = "PanelPrefabs/TransitionImage";
    static constexpr const char* TransitionDoubleImagePath = "PanelPrefabs/TransitionDoubleImage";
    static constexpr const char* CanvasName = "Canvas";
    static constexpr const char* OldCanvasName = "OldCanvas";
    // Seconds after the start at which the old interface's children are
    // hidden (if it still exists), and after the new scene's arrival at
    // which the old interface and the transition object are destroyed.
    static constexpr float HideCanvasDelay = 1.5f;
    static constexpr float DestroyCanvasDelay = 1.0f;

    // The back stack; back() is the top (the latest forward change).
    std::vector<SceneStructure> SceneHistorical;
    Immagini immagini;

    SceneManager() = default;
    ~SceneManager() override;

    // Starts a change to scene `level`. previous = true marks a back move:
    // nothing is pushed; otherwise (level, current scene) is pushed. False
    // when a change is already running (nothing is done), the scene does not
    // exist or the type is invalid. The load request of IMAGE, DOUBLE_IMAGE and
    // RAW is made before this returns; the engine performs it at the next frame.
    bool StartLoadingLevel(const std::string& level, TransitionType enTransition, bool previous);
    // Goes back numberOfBacks entries (0 or less counts as 1) with the type
    // of the last change started: pops numberOfBacks entries and loads the
    // previous scene of the last one popped. Nothing while a change runs;
    // an error log line and nothing when the stack is too short.
    void BackToPreviousScene(int numberOfBacks);
    // Asks the engine to replace the current scene by `level` at the next
    // frame, with no bookkeeping.
    void LoadLevelDirectly(const std::string& level);
    // The active scene's name.
    std::string GetCurrentSceneName() const;
    // PreviousScene of the top entry, or "" when the stack is empty.
    std::string GetPreviousSceneName() const;
    // True from the start of a change until it is complete.
    bool IsLoadingLevel() const { return transitionRunning; }
    // The type of the last change started (RAW before any).
    TransitionType GetChosenType() const { return chosenType; }
    // The transition object of the change in progress, or null.
    Engine::GameObject* GetTransitionImage() const { return transitionImage.Get(); }

    // Subscribes to / unsubscribes from the engine's scene-loaded notification.
    void Register() override;
    void Unregister() override;
    void OnDestroy() override;

    // Trace hook; silent.
    void writeLog(const std::string& text);

private:
    void OnSceneLoaded(const std::string& scene);
    // Instantiates `tpl` (may be null) as the transition object, keeps the
    // old interface root over the load and puts the object under it.
    void CoverWith(Engine::GameObject* tpl);
    Engine::GameObject* DoubleImageTemplate() const;
    Engine::Routine Level(std::string level);
    // After HideCanvasDelay, deactivates every direct child of oldRoot but
    // `keep` (if oldRoot still exists).
    static Engine::Routine hideCanvas(Engine::WeakRef<Engine::GameObject> oldRoot, Engine::WeakRef<Engine::GameObject> keep);
    Engine::Routine destroyCanvas(Engine::WeakRef<Engine::GameObject> oldRoot);
    Engine::Routine WaitForFadeEnd();

    Engine::WeakRef<Engine::GameObject> transitionImage;
    Engine::WeakRef<Engine::GameObject> oldCanvas_;
    TransitionType chosenType = TransitionType::RAW;
    bool transitionRunning = false;
    // A load this manager asked for has not arrived yet: loads made by others
    // (fades) while a change runs are not taken for ours.
    bool loadPending_ = false;
    int sceneListener_ = 0;
};

}  // namespace Kavro::Framework
