#pragma once
// GameObject: a named scene object with a Transform and components. Objects
// are owned by the World; code holds raw pointers for the current frame only,
// and WeakRef<GameObject> across frames.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace Engine {

class ComponentType;

class GameObject final : public Object {
public:
    // Creates an active object at the root of the active scene. Owned by the
    // World; the pointer stays valid until the end of the frame it is
    // destroyed in.
    static GameObject* Create(const std::string& name = "GameObject");

    Transform* GetTransform() const { return transform_; }

    const std::string& GetTag() const { return tag_; }
    void SetTag(std::string tag);
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }
    int GetLayer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool IsActiveSelf() const { return activeSelf_; }
    bool IsActiveInHierarchy() const;
    // Runs OnEnable/OnDisable (and Awake on first activation) on this object
    // and descendants whose active-in-hierarchy state changes.
    void SetActive(bool active);

    // Adds a component; its Awake and OnEnable run inside this call when the
    // object is active. Returns null if the object is destroyed.
    template <class T>
    T* AddComponent() {
        auto owned = std::make_unique<T>();
        T* raw = owned.get();
        return AttachComponent(std::move(owned), nullptr) ? raw : nullptr;
    }
    // Attach an already constructed component (scene loader, registry).
    Component* AttachComponent(std::unique_ptr<Component> component, const ComponentType* type);

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
        return out;
    }
    // Depth-first pre-order over this object and its descendants.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitDepthFirst(includeInactive, [&](const GameObject* go) {
            if (!found) found = go->GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitDepthFirst(includeInactive, [&](const GameObject* go) {
            for (T* t : go->GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    // This object, then its parents.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = transform_; t; t = t->GetParent())
            if (T* c = t->GetGameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // First active object with this exact name, in hierarchy order, over all
    // loaded scenes and survivors. Null if none.
    static GameObject* Find(const std::string& name);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

    // True for template objects held by the resource cache: they never run
    // hooks, are never found, drawn or updated, and are only copied.
    bool IsAsset() const { return isAsset_; }

    // Scene this object belongs to (index into the World's scene list);
    // survivors have World::kSurvivorScene.
    int GetSceneHandle() const { return scene_; }

    // Visit self and descendants depth-first (pre-order). The visitor returns
    // false to stop. Inactive subtrees are skipped unless includeInactive.
    template <class F>
    void VisitDepthFirst(bool includeInactive, F&& visitor) const {
        VisitImpl(this, includeInactive, visitor);
    }

private:
    friend class World;
    friend class Transform;
    GameObject();

    template <class F>
    static bool VisitImpl(const GameObject* go, bool includeInactive, F& visitor) {
        if (go->IsDestroyed()) return true;
        if (!includeInactive && !go->activeSelf_) return true;
        if (!visitor(go)) return false;
        for (Transform* child : go->transform_->Children())
            if (!VisitImpl(child->GetGameObject(), includeInactive, visitor)) return false;
        return true;
    }

    std::vector<std::unique_ptr<Component>> components_;
    Transform* transform_ = nullptr;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool isAsset_ = false;
    int scene_ = 0;
    size_t storeIndex_ = 0;
};

}  // namespace Engine
