/*
 * Changes scenes under one of four transitions and keeps a back stack of the changes made.
 * StartLoadingLevel checks the request, records it and starts the chosen cover and the load;
 * OnSceneLoaded then removes the cover in the way that chosenType asks for. For the two image
 * types the old interface root is carried over the load together with the picture, and timed
 * routines hide and later destroy them. transitionRunning is held from the accepted request to the
 * end of the uncovering and refuses other changes meanwhile, while loadPending_ lets only the
 * first scene load after the request count.
 */
#include "framework/SceneManager.h"

#include <algorithm>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventBase.h"
#include "framework/EventManager.h"
#include "framework/PersistentCanvas.h"
#include "framework/TransitionChanger.h"
#include "framework/TransitionSettings.h"
#include "framework/transitionTwoImages.h"

namespace Kavro::Framework {

const char* SceneManager::TransitionTypeName(TransitionType type) {
    switch (type) {
        case TransitionType::IMAGE: return "IMAGE";
        case TransitionType::FADE: return "FADE";
        case TransitionType::DOUBLE_IMAGE: return "DOUBLE_IMAGE";
        case TransitionType::RAW: return "RAW";
    }
    // Reached only by a value outside the enumeration, such as one cast from an integer.
    return "?";
}

SceneManager::~SceneManager() {
    if (sceneListener_) Engine::Scenes::RemoveLoadedListener(sceneListener_);
}

void SceneManager::writeLog(const std::string&) {}

std::string SceneManager::GetCurrentSceneName() const { return Engine::Scenes::GetActiveSceneName(); }

std::string SceneManager::GetPreviousSceneName() const {
    return SceneHistorical.empty() ? std::string() : SceneHistorical.back().PreviousScene;
}

// Called on its own with no change running, this records nothing in the back stack and sets no
// flag, so OnSceneLoaded ignores the load.
void SceneManager::LoadLevelDirectly(const std::string& level) { Engine::Scenes::LoadScene(level); }

// Every refusal comes before the first change of state, so a false result leaves the back stack,
// the flags and chosenType as they were.
bool SceneManager::StartLoadingLevel(const std::string& level, TransitionType enTransition, bool previous) {
    if (transitionRunning) return false;
    // Refused up front: a change that can never load would block every later one.
    if (!Engine::Scenes::Exists(level)) {
        Engine::Log::Error("SceneManager: there is no scene '" + level + "'; the change is refused");
        return false;
    }
    // The switch below has no default: an invalid value would set transitionRunning without
    // requesting a load, and nothing would clear it. The range test relies on IMAGE being the
    // lowest enumerator and RAW the highest.
    const int value = static_cast<int>(enTransition);
    if (value < static_cast<int>(TransitionType::IMAGE) || value > static_cast<int>(TransitionType::RAW)) {
        Engine::Log::Error("SceneManager: invalid transition type " + std::to_string(value) + "; the change is refused");
        return false;
    }
    PersistentCanvas* fader = nullptr;
    if (enTransition == TransitionType::FADE) {
        fader = Engine::World::Get().FindObjectOfType<PersistentCanvas>();
        // The fade changer would drop the request: refuse it here instead.
        if (fader && fader->IsTransitioning()) return false;
    }

    // Going from Menu to Quiz adds (Quiz, Menu). Back moves add nothing, otherwise going back
    // would lengthen the stack.
    if (!previous) SceneHistorical.emplace_back(level, GetCurrentSceneName());

    transitionRunning = true;
    chosenType = enTransition;
    // Both flags and the type must be set before the load is requested, because OnSceneLoaded
    // reads them to decide whether and how to finish the change.
    loadPending_ = true;
    switch (enTransition) {
        case TransitionType::IMAGE: {
            writeLog("Sto Caricando il livello: " + level + " con immagine");
            CoverWith(Engine::Resources::LoadTemplate(TransitionImagePath));
            // The handle is empty when the template could not be loaded or instantiated. The
            // change then goes on without a picture.
            if (Engine::GameObject* img = transitionImage.Get())
                if (auto* settings = img->GetComponent<TransitionSettings>()) settings->Appear();
            StartRoutine(Level(level));
            return true;
        }
        case TransitionType::DOUBLE_IMAGE: {
            writeLog("Sto Caricando il livello: " + level + " con doppia immagine...");
            CoverWith(DoubleImageTemplate());
            // Posted when the image already exists but before its halves start to appear, with the
            // target scene name as the parameter.
            if (EventManager* bus = EventManager::Instance())
                bus->PostNotification(&EventBase::evChangeWithDouble, EventTagName, nullptr, EventParam(level));
            if (Engine::GameObject* img = transitionImage.Get())
                if (auto* halves = img->GetComponentInChildren<transitionTwoImages>()) halves->Appear();
            StartRoutine(Level(level));
            return true;
        }
        case TransitionType::RAW:
            writeLog("Sto Caricando il livello: " + level + " con transizione RAW...");
            LoadLevelDirectly(level);
            return true;
        case TransitionType::FADE:
            writeLog("Sto Caricando il livello: " + level + " con fade");
            if (fader) {
                // A back move for the fade changer: its own stack is left alone.
                fader->TransitionIn(level, Engine::Color(0, 0, 0, 0), true);
            } else {
                Engine::Log::Warning("SceneManager: no PersistentCanvas for a FADE change to '" + level + "'; loading it directly");
                // With RAW stored, OnSceneLoaded ends the change as soon as the scene is loaded
                // instead of waiting for a fader. A later back move reuses this type too.
                chosenType = TransitionType::RAW;
                LoadLevelDirectly(level);
            }
            return true;
    }
    return true;
}

// The template set on a TransitionChanger in the loaded scenes wins; the resource path serves when
// there is no changer or its reference is empty.
Engine::GameObject* SceneManager::DoubleImageTemplate() const {
    if (auto* changer = Engine::World::Get().FindObjectOfType<TransitionChanger>())
        if (Engine::GameObject* tpl = changer->TransizioneNormale.Get()) return tpl;
    return Engine::Resources::LoadTemplate(TransitionDoubleImagePath);
}

// Prepares what stays on screen during the load: the picture, hung under the current interface
// root, with both kept over the scene change. A null template still keeps the root, so the old
// interface remains without a picture.
void SceneManager::CoverWith(Engine::GameObject* tpl) {
    Engine::World& world = Engine::World::Get();
    Engine::GameObject* img = tpl ? world.Instantiate(tpl) : nullptr;
    // An instance already destroyed during its own creation is treated as no image.
    if (img && img->IsDestroyed()) img = nullptr;
    if (img) world.DontDestroyOnLoad(img);
    transitionImage = img;

    Engine::GameObject* root = Engine::GameObject::Find(CanvasName);
    if (root) {
        // Only the interface root itself is kept over the load.
        if (root->GetTransform()->GetParent()) root->GetTransform()->SetParent(nullptr, true);
    } else {
        // No interface to keep: an empty overlay root carries the transition.
        root = world.CreateObject(OldCanvasName);
        root->SetLayer(Engine::Layers::NameToLayer("UI"));
        root->AddComponent<Engine::RectTransform>();
        root->AddComponent<Engine::Canvas>();
    }
    world.DontDestroyOnLoad(root);
    // The new name keeps the search for CanvasName in OnSceneLoaded from finding this old root in
    // place of the new scene's interface.
    root->SetName(OldCanvasName);
    oldCanvas_ = root;
    if (img) img->GetTransform()->SetParent(root->GetTransform(), false);
    root->GetTransform()->StartRoutine(hideCanvas(root, img));
}

// Runs on the old interface root, so it ends with it.
Engine::Routine SceneManager::hideCanvas(Engine::WeakRef<Engine::GameObject> oldRoot, Engine::WeakRef<Engine::GameObject> keep) {
    // The parameters are weak handles because the root or the picture may be destroyed during this
    // wait.
    co_await Engine::WaitSeconds{HideCanvasDelay};
    Engine::GameObject* r = oldRoot.Get();
    if (!r) co_return;
    std::vector<Engine::Transform*> children = r->GetTransform()->Children();
    for (Engine::Transform* child : children) {
        Engine::GameObject* g = child->GetGameObject();
        // Only the transition picture stays visible. When there is none, keep is empty and every
        // child is hidden.
        if (g != keep.Get() && !g->IsDestroyed()) g->SetActive(false);
    }
}

// The scene-loading routine: the request is made in its first step.
Engine::Routine SceneManager::Level(std::string level) {
    writeLog("LOAD LEVEL NATIVO - carico " + level);
    Engine::Scenes::LoadScene(level);
    writeLog("LOADED LEVEL NATIVO - caricato " + level);
    // This wait also makes the function a coroutine, which StartRoutine needs; the load request
    // above does not depend on it.
    co_await Engine::NextFrame{};
}

// Ends an image change. The picture is destroyed separately because OnSceneLoaded may have moved
// it to the new interface, where destroying the old root would not reach it. The running flag
// falls last, so requests made during the delay are refused and cannot replace the handles still
// in use here.
Engine::Routine SceneManager::destroyCanvas(Engine::WeakRef<Engine::GameObject> oldRoot) {
    co_await Engine::WaitSeconds{DestroyCanvasDelay};
    if (Engine::GameObject* r = oldRoot.Get()) Engine::World::Get().Destroy(r);
    if (Engine::GameObject* img = transitionImage.Get()) Engine::World::Get().Destroy(img);
    transitionImage.Reset();
    oldCanvas_.Reset();
    transitionRunning = false;
}

// Polls once per frame. Without a fader, or once it is destroyed, the weak handle is empty and the
// loop ends, so the flag cannot stay set because of a lost fader.
Engine::Routine SceneManager::WaitForFadeEnd() {
    Engine::WeakRef<PersistentCanvas> fader = Engine::World::Get().FindObjectOfType<PersistentCanvas>();
    while (fader && fader->IsTransitioning()) co_await Engine::NextFrame{};
    transitionRunning = false;
}

void SceneManager::OnSceneLoaded(const std::string& scene) {
    writeLog("========== NEW LEVEL " + scene + " type:" + TransitionTypeName(chosenType) + " ==========");
    // Lets pass only the first load after an accepted request. Loads made outside a change, or
    // further ones while the cover is being removed, must not start the clean-up again.
    if (!transitionRunning || !loadPending_) return;
    loadPending_ = false;
    switch (chosenType) {
        case TransitionType::IMAGE:
        case TransitionType::DOUBLE_IMAGE: {
            Engine::GameObject* img = transitionImage.Get();
            Engine::GameObject* canvas = Engine::GameObject::Find(CanvasName);
            if (img && canvas) {
                // Moving the picture to the new interface keeps it visible when the old root is
                // hidden or destroyed. If the new scene has no such canvas, it stays under the old
                // root.
                img->GetTransform()->SetParent(canvas->GetTransform(), false);
                // Drawn over the new interface.
                if (chosenType == TransitionType::IMAGE) img->GetTransform()->SetAsLastSibling();
            }
            // The delay of this routine starts now, and the picture is destroyed when it ends, so
            // the disappear animation started below has only that long to play.
            StartRoutine(destroyCanvas(oldCanvas_));
            if (img) {
                if (chosenType == TransitionType::IMAGE) {
                    if (auto* settings = img->GetComponent<TransitionSettings>()) settings->Disappear();
                } else if (auto* halves = img->GetComponentInChildren<transitionTwoImages>()) {
                    halves->Disappear();
                }
            }
            break;
        }
        case TransitionType::RAW: transitionRunning = false; break;
        // PersistentCanvas plays its own fade-out after the load, so this change counts as running
        // until that one is over.
        case TransitionType::FADE: StartRoutine(WaitForFadeEnd()); break;
    }
}

void SceneManager::BackToPreviousScene(int numberOfBacks) {
    if (transitionRunning) return;
    // The back-stack messages go to the platform log directly, whatever the
    // framework logging switch says.
    if (static_cast<int>(SceneHistorical.size()) < numberOfBacks) {
        Engine::Log::Error("Non ci sono abbastanza scene precedenti!!");
        return;
    }
    // Needed for a count of zero or less, which passes the size test above even on an empty stack.
    if (SceneHistorical.empty()) return;
    // Counts below 1 are taken as 1. After A to B to C to D the stack is (B, A), (C, B), (D, C);
    // two backs give used = 3 - 2 = 1, the entry (C, B), so the target is B and only (B, A)
    // remains.
    const size_t used = SceneHistorical.size() - static_cast<size_t>(std::max(numberOfBacks, 1));
    // Copied because the erase below removes the element, while its names are still needed for the
    // load and the log.
    const SceneStructure entry = SceneHistorical[used];
    // A way back that cannot be taken keeps every entry.
    if (!Engine::Scenes::Exists(entry.PreviousScene)) {
        Engine::Log::Error("SceneManager: there is no scene '" + entry.PreviousScene + "' to go back to; the back stack is kept");
        return;
    }
    SceneHistorical.erase(SceneHistorical.begin() + static_cast<std::ptrdiff_t>(used), SceneHistorical.end());
    // Goes back with the transition type of the latest change, whatever type first led to the
    // scene being left.
    StartLoadingLevel(entry.PreviousScene, chosenType, true);
    Engine::Log::Info("btp, curr: " + entry.CurrentScene);
    Engine::Log::Info("btp, prev: " + entry.PreviousScene);
}

void SceneManager::Register() {
    Singleton<SceneManager>::Register();
    // The id check allows one listener at a time, so a load is not handled twice after a repeated
    // Register.
    if (!sceneListener_) sceneListener_ = Engine::Scenes::AddLoadedListener([this](const std::string& name) { OnSceneLoaded(name); });
}

void SceneManager::Unregister() {
    Singleton<SceneManager>::Unregister();
    if (sceneListener_) Engine::Scenes::RemoveLoadedListener(sceneListener_);
    sceneListener_ = 0;
}

void SceneManager::OnDestroy() {
    // Unregister may have removed the listener already; the zero id then makes this step do
    // nothing.
    if (sceneListener_) Engine::Scenes::RemoveLoadedListener(sceneListener_);
    sceneListener_ = 0;
    Singleton<SceneManager>::OnDestroy();
}

ENGINE_COMPONENT(SceneManager) { t.Base<KavroBehaviour>(); }

}  // namespace Kavro::Framework
