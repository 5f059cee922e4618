/*
 * Answers queries about a component through its owning GameObject, and passes enabled changes and
 * routines on to the World. Without an owner, the name falls back to the component's own and the
 * transform is null. A static map links C++ classes to their ComponentType; RegisterTypeId must
 * fill it before ForTypeId can find anything.
 */
#include "engine/core/Component.h"

#include <unordered_map>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Engine {

// gameObject_ and life_ keep their defaults, so a copy starts unattached with no hooks recorded as
// run.
Component::Component(const Component& other) : Object(other), type_(other.type_), enabled_(other.enabled_) {}

Component::~Component() = default;

void Component::CopySettingsFrom(const Component& source) {
    // The qualified call reads the source's own stored name; the virtual GetName would return its
    // GameObject's name instead.
    SetName(source.Object::GetName());
    type_ = source.type_;
    enabled_ = source.enabled_;
}

const std::string& Component::GetName() const { return gameObject_ ? gameObject_->GetName() : Object::GetName(); }

Transform* Component::GetTransform() const { return gameObject_ ? gameObject_->GetTransform() : nullptr; }

const std::string& Component::GetTag() const {
    static const std::string none;
    return gameObject_ ? gameObject_->GetTag() : none;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is already updated here, so code reached from this call sees the new value.
    if (gameObject_ && !IsDestroyed()) World::Get().OnEnabledChanged(this);
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && gameObject_ && !IsDestroyed() && gameObject_->IsActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) { return World::Get().Routines().Start(this, std::move(routine)); }
void Component::StopRoutine(RoutineHandle handle) { World::Get().Routines().Stop(handle); }
void Component::StopAllRoutines() { World::Get().Routines().StopAll(this); }

namespace {
std::unordered_map<std::type_index, const ComponentType*>& TypeIds() {
    static std::unordered_map<std::type_index, const ComponentType*> m;
    return m;
}
}  // namespace

const ComponentType* ComponentType::ForTypeId(std::type_index id) {
    auto it = TypeIds().find(id);
    return it == TypeIds().end() ? nullptr : it->second;
}
void ComponentType::RegisterTypeId(std::type_index id, const ComponentType* type) { TypeIds()[id] = type; }

}  // namespace Engine
