/*
 * Handles activation, component attachment and lookup for scene objects, with the World told of
 * each change so that it can react. An object counts as active only when it and all its ancestors
 * have activeSelf_ set. The three searches share World::ForEachActive and differ in whether their
 * visitor stops at the first match.
 */
#include "engine/core/GameObject.h"

#include <typeindex>

#include "engine/core/ComponentType.h"
#include "engine/core/World.h"

namespace Engine {

GameObject::GameObject() = default;

GameObject* GameObject::Create(const std::string& name) { return World::Get().CreateObject(name); }

bool GameObject::IsActiveInHierarchy() const {
    for (const Transform* t = transform_; t; t = t->GetParent())
        if (!t->GetGameObject()->activeSelf_) return false;
    return true;
}

void GameObject::SetTag(std::string tag) {
    tag_ = std::move(tag);
    World::Get().StructureChanged();  // the main camera is found by its tag
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || IsDestroyed()) return;
    // The hierarchy state is sampled on both sides of the write because only a real change may
    // reach the World. Under an inactive parent, SetActive(true) on an inactive child gives was =
    // false and now = false, so OnActiveChanged is not called.
    bool was = IsActiveInHierarchy();
    activeSelf_ = active;
    World::Get().StructureChanged();
    bool now = IsActiveInHierarchy();
    if (was != now) World::Get().OnActiveChanged(this, now);
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component, const ComponentType* type) {
    if (!component || IsDestroyed()) return nullptr;
    Component* raw = component.get();
    // typeid on the dereferenced pointer gives the concrete class, since Component is polymorphic.
    if (!type) type = ComponentType::ForTypeId(std::type_index(typeid(*raw)));
    // Owner, type and ownership are settled before the World is notified, so hooks run from there
    // can use GetGameObject and find the component.
    raw->AttachTo(this, type);
    components_.push_back(std::move(component));
    World::Get().OnComponentAttached(this, raw);
    return raw;
}

GameObject* GameObject::Find(const std::string& name) {
    GameObject* found = nullptr;
    World::Get().ForEachActive([&](GameObject* go) {
        if (go->GetName() == name) found = go;
        return found == nullptr;
    });
    return found;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    GameObject* found = nullptr;
    World::Get().ForEachActive([&](GameObject* go) {
        if (go->tag_ == tag) found = go;
        return found == nullptr;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    World::Get().ForEachActive([&](GameObject* go) {
        if (go->tag_ == tag) out.push_back(go);
        return true;
    });
    return out;
}

}  // namespace Engine
