#pragma once
// Component: a piece of behaviour or data attached to a GameObject, with the
// lifecycle hooks the engine calls. Hook order for one component:
//   Awake (once, when its object is first active) -> OnEnable (each time it
//   becomes active and enabled) -> Start (once, at the first start step after
//   that, before its first Update) -> Update / LateUpdate each frame ->
//   OnDisable (each deactivation, and just before destruction) -> OnDestroy.
// OnApplicationQuit runs for every live component when the app quits.
#include <string>
#include <typeinfo>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace Engine {

class GameObject;
class Transform;
class ComponentType;

class Component : public Object {
public:
    Component() = default;
    // Copies carry field values only; the engine attaches them to a new object.
    Component(const Component& other);
    ~Component() override;

    // What a copy takes from its original besides its fields: its enabled
    // flag and own name (the engine attaches the copy to a new object).
    void CopySettingsFrom(const Component& source);

    // A component's name is its object's name.
    const std::string& GetName() const override;
    GameObject* GetGameObject() const { return gameObject_; }
    Transform* GetTransform() const;
    const std::string& GetTag() const;

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Order numbers (lower runs first) for creation and first-frame hooks among
    // components that wake or start in the same step. Default 0.
    virtual int CreationOrder() const { return 0; }
    virtual int StartOrder() const { return 0; }

    // Timed routines owned by this component: they end when its object is
    // deactivated or destroyed, or when stopped. The first step runs inside
    // StartRoutine. Returns an empty handle if the object is inactive.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // The registered scene-data type of this component, if any.
    const ComponentType* GetType() const { return type_; }

    // Lifecycle hooks (see the header comment).
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}

    // Engine bookkeeping; not for game code.
    struct LifeState {
        bool awakened = false;
        bool enabledActive = false;  // OnEnable ran and no OnDisable since
        bool started = false;
        bool startQueued = false;
        bool destroyHookRan = false;
    };
    LifeState& Life() { return life_; }
    void AttachTo(GameObject* owner, const ComponentType* type) { gameObject_ = owner; type_ = type; }

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
    const ComponentType* type_ = nullptr;
    bool enabled_ = true;
    LifeState life_;
};

}  // namespace Engine
