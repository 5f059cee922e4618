#pragma once
// KavroBehaviour: the base of every scene script of the system. It gives each
// script
//   - the registration protocol: Register() runs when the script should
//     subscribe to the event bus (its first frame, or an enable after a
//     disable) and Unregister() when it should unsubscribe (disable,
//     application quit), never twice in a row;
//   - EventTagName, the tag it attaches to the events it posts;
//   - timed helpers (DelayMethod, MoveToPosition, ScaleToValue) to start with
//     StartRoutine on the script's own object;
//   - lookups by interface and in a two-level hierarchy.
//
// Subclasses that override Start, OnEnable, OnDisable or OnApplicationQuit
// call the KavroBehaviour version first.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"

namespace Kavro::Framework {

class EventBase;

// Behaviour base of all scene scripts (see the header comment).
class KavroBehaviour : public Engine::Component {
public:
    // Scene data: the tag passed with every event this object posts through
    // the base helpers. Empty by default.
    std::string EventTagName;

    KavroBehaviour() = default;

    const std::string& GetEventTag() const { return EventTagName; }

    // Lifecycle hooks carrying the registration protocol.
    void Awake() override {}
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationQuit() override;
    // Subscription hooks, empty here: listeners add themselves to the bus in
    // Register() and remove themselves in Unregister().
    virtual void Register() {}
    virtual void Unregister() {}

    // A routine that waits `tempo` seconds (0 = the next frame step), then
    // calls `action` once. Start it on the caller's own object so that it
    // ends with it.
    Engine::Routine DelayMethod(std::function<void()> action, float tempo);

    // A routine that moves `target` (this object when none is given) in world
    // space from startPosition to nextPosition over `tempo` seconds with a
    // smooth-step curve, once per frame; the last step places it exactly at
    // nextPosition and `ev_type` (if any) is posted one frame later with this
    // object's EventTagName. A tempo of 0 jumps to the end at the first step.
    // Ends early (still posting) if the target is destroyed.
    Engine::Routine MoveToPosition(Engine::Vec3 startPosition, Engine::Vec3 nextPosition, float tempo,
                                   Engine::WeakRef<Engine::GameObject> target = nullptr,
                                   const EventBase* ev_type = nullptr);
    // The same on the target's local scale, after first waiting `delay`
    // seconds.
    Engine::Routine ScaleToValue(float delay, Engine::Vec3 startScale, Engine::Vec3 finalScale, float tempo,
                                 Engine::WeakRef<Engine::GameObject> target = nullptr,
                                 const EventBase* ev_type = nullptr);

    // Sets the render layer of `root` and of all its descendants to `layer`,
    // except objects currently on the layer named "NoChange" (their children
    // are still visited).
    static void MoveToLayer(Engine::GameObject* root, int layer);
    // The same, with the layer index that keeps its objects given directly
    // (-1: none is kept).
    static void MoveToLayer(Engine::GameObject* root, int layer, int keptLayer);

    // min + (max - min) * ((W/H - 4:3) / (1.775 - 4:3)) for the current screen
    // aspect; not clamped, so other aspects extrapolate.
    static float FindFinalCoord(float min, float max);

    // The first live component on this object that implements I, or null.
    template <class I>
    I* GetInterfaceComponent() const {
        return GetGameObject() ? GetGameObject()->GetComponent<I>() : nullptr;
    }

    // Every component of the active objects of all loaded scenes (survivors
    // included) that implements I, each once, in hierarchy order.
    template <class I>
    static std::vector<I*> FindObjectsOfInterface() {
        std::vector<I*> out;
        for (I* found : Engine::World::Get().FindObjectsOfType<I>()) {
            bool seen = false;
            for (I* o : out) seen = seen || o == found;
            if (!seen) out.push_back(found);
        }
        return out;
    }

    // The T components on the children of `root` and on their children (two
    // levels; root itself and deeper levels are not searched, inactive
    // children are), in child order, a child's own before its children's.
    template <class T>
    static std::vector<T*> FindObjectsOfTypeInHierarchy(const Engine::GameObject* root) {
        std::vector<T*> out;
        if (!root || root->IsDestroyed()) return out;
        for (Engine::Transform* child : root->GetTransform()->Children()) {
            Engine::GameObject* c = child->GetGameObject();
            if (c->IsDestroyed()) continue;
            for (T* t : c->GetComponents<T>()) out.push_back(t);
            for (Engine::Transform* grand : child->Children()) {
                Engine::GameObject* g = grand->GetGameObject();
                if (g->IsDestroyed()) continue;
                for (T* t : g->GetComponents<T>()) out.push_back(t);
            }
        }
        return out;
    }

protected:
    // Set when the object has been disabled since it was last enabled.
    bool HasBeenDisabled = false;
    // True while the script's event subscriptions are in place.
    bool HasBeenRegistered = false;

private:
    void PostFinished(const EventBase* ev_type) const;
};

}  // namespace Kavro::Framework
