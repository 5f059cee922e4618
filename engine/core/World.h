#pragma once
// World: owns every scene object, runs the lifecycle and the frame phases.
//
// Frame phases, in order (Application::Frame drives them):
//   BeginFrame (clock, pending scene load) -> [input sampled by the app] ->
//   RunStarts -> RunUpdates -> RunRoutines -> RunAnimation -> RunLateUpdates ->
//   [render] -> EndFrame (deferred destruction).
// Hooks run in hierarchy order; components that wake or start in the same
// step are ordered by their CreationOrder()/StartOrder(), then by the order
// they were created in (scene-file order for loaded scenes).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace Engine {

class World {
public:
    static constexpr int kSurvivorScene = -1;
    static World& Get();

    // ----- objects -----
    GameObject* CreateObject(const std::string& name, Transform* parent = nullptr);
    // Deferred destruction: the object (and its subtree) is marked destroyed at
    // once; OnDisable/OnDestroy run and memory is released at EndFrame.
    // Destroying a component removes only that component.
    void Destroy(Object* object);
    // Destruction now: hooks run inside the call, the object is unlinked at
    // once and never runs another hook. Safe inside the object's own hooks.
    void DestroyImmediate(Object* object);
    // Marks the root of `object` to survive scene loads.
    void DontDestroyOnLoad(GameObject* object);
    // Copies `original` (a scene object or a template) with its subtree and
    // components' current field values; references inside the subtree point to
    // the copies. The copy is named original + "(Clone)" and its hooks
    // (Awake, OnEnable) run inside this call.
    GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false);
    GameObject* Instantiate(const GameObject* original, const Vec3& position, const Quat& rotation, Transform* parent = nullptr);

    // Templates: objects that never run hooks, used only as sources of copies.
    GameObject* CreateAssetObject(const std::string& name, Transform* parent = nullptr);

    // ----- batches: objects built while a batch is open run no hooks until the
    // batch ends; then Awake/OnEnable run sorted by CreationOrder. -----
    void BeginBatch();
    void EndBatch();

    // ----- queries -----
    const std::vector<GameObject*>& Roots() const { return roots_; }
    template <class T>
    T* FindObjectOfType() const {
        T* found = nullptr;
        ForEachActive([&](GameObject* go) {
            if (!found) found = go->GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        ForEachActive([&](GameObject* go) {
            for (T* t : go->GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    // Active objects of all loaded scenes and survivors, hierarchy order.
    void ForEachActive(const std::function<bool(GameObject*)>& visitor) const;
    int ObjectCount() const { return static_cast<int>(objects_.size()); }
    // Changes whenever the set or order of active objects and components may
    // have changed: objects made, moved, activated or destroyed, components
    // added, enabled, started or destroyed, tags changed. Per-frame sets
    // (canvases, cameras, renderers, updatables) are rebuilt only when it moves.
    uint64_t StructureVersion() const { return structureVersion_; }
    void StructureChanged() { ++structureVersion_; }

    // ----- scenes -----
    int ActiveSceneHandle() const { return activeScene_; }
    const std::string& ActiveSceneName() const { return activeSceneName_; }
    // Destroys every object not marked to survive (hooks run now), starts a
    // new scene handle named `name`. Used by the scene loader.
    void ReplaceScene(const std::string& name);
    // Frees the objects already destroyed and unlinked (a replaced scene's)
    // now instead of at the end of the frame. Only where nothing of the
    // frame can hold one yet: at its start, before any update.
    void FreeReleased();
    // Work to do at the start of the next frame (a scene load).
    void SetPendingFrameStart(std::function<void()> work) { pendingFrameStart_ = std::move(work); }
    bool HasPendingFrameStart() const { return static_cast<bool>(pendingFrameStart_); }

    // ----- frame phases -----
    void BeginFrame(double dt);
    void RunStarts();
    void RunUpdates();
    void RunRoutines();
    void RunAnimation();
    void RunLateUpdates();
    void EndFrame();
    // All phases except rendering and input, for tests.
    void Step(double dt);
    // Systems evaluated in the animation phase (animators, timelines).
    int AddAnimationSystem(std::function<void()> system);
    void RemoveAnimationSystem(int id);

    // OnApplicationQuit for everything alive, then destroys everything.
    void Quit();
    // Destroys everything without quit hooks and resets the clock (tests).
    void Reset();

    RoutineScheduler& Routines() { return routines_; }

    // ----- engine internals, called by GameObject / Component -----
    void OnComponentAttached(GameObject* go, Component* c);
    void OnActiveChanged(GameObject* go, bool nowActive);
    void OnEnabledChanged(Component* c);
    void OnParentChanged(GameObject* go, Transform* oldParent);
    void MoveRoot(GameObject* go, int index);
    int RootIndex(const GameObject* go) const;

private:
    World();
    void ActivateComponent(Component* c);
    void ActivateTree(GameObject* go);
    void DeactivateTree(GameObject* go);
    void QueueStart(Component* c);
    void MarkTreeDestroyed(GameObject* go);
    void TearDown(GameObject* go, bool runHooks);
    void TearDownComponent(Component* c, bool runHooks);
    void Unlink(GameObject* go);
    void Release(GameObject* go);
    void CollectUpdatables(std::vector<Component*>& out) const;
    GameObject* CopyWithHooks(const GameObject* original, const std::function<void(GameObject*)>& place);
    GameObject* CloneTree(const GameObject* src, Transform* parent, std::vector<std::pair<const Object*, Object*>>& map);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<std::vector<Component*>> batches_;
    std::vector<WeakRef<Component>> startQueue_;
    std::vector<WeakRef<Component>> startRun_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> pendingComponents_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<std::unique_ptr<Component>> graveComponents_;
    std::vector<Component*> updatables_;
    uint64_t updatablesVersion_ = ~uint64_t{0};
    uint64_t structureVersion_ = 0;
    std::vector<std::pair<int, std::function<void()>>> animationSystems_;
    int nextSystemId_ = 1;
    RoutineScheduler routines_;
    int activeScene_ = 0;
    std::string activeSceneName_;
    std::function<void()> pendingFrameStart_;
    bool quitting_ = false;
};

// Shorthands for game code.
inline void Destroy(Object* object) { World::Get().Destroy(object); }
inline GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false) {
    return World::Get().Instantiate(original, parent, worldPositionStays);
}
inline void DontDestroyOnLoad(GameObject* object) { World::Get().DontDestroyOnLoad(object); }

}  // namespace Engine
