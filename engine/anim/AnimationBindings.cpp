/*
 * Turns the names an animation uses (object path, component, property) into a BoundProperty that
 * can write and read the live value. Bind resolves the names once, using a shared table of
 * properties that starts with the Transform ones and grows through AddProperty. Apply and Read
 * then work from the stored handles without any lookup by name. They fetch the object or component
 * anew on each call, so a target that has gone away makes them do nothing or return false.
 */
#include "engine/anim/AnimationBindings.h"

#include <typeindex>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/scene/SceneLoader.h"

namespace Engine {
namespace {

using Table = std::vector<std::unique_ptr<AnimatedProperty>>;

// Fills the table it is given and must not go through AddProperty. That would call Properties()
// again while its static is still being initialised, which C++ leaves undefined.
void AddBuiltins(Table& t) {
    auto add = [&t](AnimatedProperty p) { t.push_back(std::make_unique<AnimatedProperty>(std::move(p))); };
    add(AnimationBindings::MakeProperty<Transform, Vec3>("localPosition", &Transform::SetLocalPosition, &Transform::GetLocalPosition));
    add(AnimationBindings::MakeProperty<Transform, Vec3>("localEulerAngles", &Transform::SetLocalEulerAngles,
                                                         &Transform::GetLocalEulerAngles));
    add(AnimationBindings::MakeProperty<Transform, Vec3>("localScale", &Transform::SetLocalScale, &Transform::GetLocalScale));
    add(AnimationBindings::MakeProperty<Transform, Vec3>("position", &Transform::SetPosition, &Transform::GetPosition));
}

// Built on first use, so a registration made during another file's static initialisation already
// finds a working table. The second static exists only to run AddBuiltins once, after the table is
// constructed.
Table& Properties() {
    static Table table;
    static const bool builtins = (AddBuiltins(table), true);
    (void)builtins;
    return table;
}

// Prefers the type the component itself reports. If that is not a RegisteredType, the registry is
// asked by the C++ class of the object.
const RegisteredType* TypeOf(const Component& c) {
    if (auto* t = dynamic_cast<const RegisteredType*>(c.GetType())) return t;
    return ComponentRegistry::ForType(std::type_index(typeid(c)));
}

// Returns the first live component that matches, in the object's own order. A registered name also
// matches types for which IsA holds; an unregistered one must equal the display name of the
// component's exact class.
Component* FindComponent(GameObject* go, const std::string& typeName) {
    if (typeName == "Transform") return go->GetTransform();
    const RegisteredType* wanted = ComponentRegistry::Find(typeName);
    for (auto& owned : go->Components()) {
        Component* c = owned.get();
        if (c->IsDestroyed()) continue;
        if (wanted) {
            const RegisteredType* type = TypeOf(*c);
            if (type && type->IsA(wanted)) return c;
        } else if (ComponentTypeDisplayName(std::type_index(typeid(*c))) == typeName) {
            return c;
        }
    }
    return nullptr;
}

// Position and colour letters share the indices, so 'y' and 'g' both give 1. An unknown letter
// gives -1.
int ChannelIndex(char c) {
    switch (c) {
        case 'x': case 'r': return 0;
        case 'y': case 'g': return 1;
        case 'z': case 'b': return 2;
        case 'w': case 'a': return 3;
        default: return -1;
    }
}

// Types without channels give 0, so Bind's range check refuses every channel on them.
int ChannelCount(AnimValueType type) {
    switch (type) {
        case AnimValueType::Vec2: return 2;
        case AnimValueType::Vec3: return 3;
        case AnimValueType::Color: return 4;
        default: return 0;
    }
}

}  // namespace

const char* AnimValueTypeName(AnimValueType type) {
    switch (type) {
        case AnimValueType::Float: return "a number";
        case AnimValueType::Vec2: return "[x, y]";
        case AnimValueType::Vec3: return "[x, y, z]";
        case AnimValueType::Color: return "a colour";
        case AnimValueType::Bool: return "true/false";
        case AnimValueType::Sprite: return "a sprite path";
    }
    return "a value";
}

// A second registration of the same class and name overwrites the entry in place. Entries are held
// by pointer, so the addresses kept in BoundProperty survive both this and the growth of the
// table.
void AnimationBindings::AddProperty(AnimatedProperty property) {
    Table& t = Properties();
    for (auto& p : t)
        if (p->type == property.type && p->name == property.name) {
            *p = std::move(property);
            return;
        }
    t.push_back(std::make_unique<AnimatedProperty>(std::move(property)));
}

// An entry for the component's exact class wins wherever it stands in the table. Otherwise the
// earliest registered entry that accepts the component is used, and null means there is none.
const AnimatedProperty* AnimationBindings::Find(const Component& component, const std::string& name) {
    const AnimatedProperty* found = nullptr;
    const std::type_index exact(typeid(component));
    for (auto& p : Properties()) {
        if (p->name != name || !p->accepts(component)) continue;
        if (p->type == exact) return p.get();  // a registration for the exact class wins
        if (!found) found = p.get();
    }
    return found;
}

// On failure, problem holds the reason and out stays freshly reset, since its fields are filled
// only just before a successful return. An empty path means the root itself.
bool AnimationBindings::Bind(GameObject* root, const std::string& path, const std::string& component, const std::string& property,
                             BoundProperty& out, std::string& problem) {
    out = BoundProperty();
    if (IsDead(root)) {
        problem = "the animated object does not exist";
        return false;
    }
    GameObject* target = root;
    if (!path.empty()) {
        Transform* t = root->GetTransform()->Find(path);
        if (!t) {
            problem = "'" + SceneLoader::PathOf(root) + "' has no child '" + path + "'";
            return false;
        }
        target = t->GetGameObject();
    }
    const std::string where = "'" + SceneLoader::PathOf(target) + "'";
    if (component == "GameObject") {
        if (property != "active") {
            problem = "GameObject has no animatable property '" + property + "' (only 'active')";
            return false;
        }
        out.kind_ = BoundProperty::Kind::Active;
        out.object_ = target;
        out.valueType_ = AnimValueType::Bool;
        return true;
    }
    Component* c = FindComponent(target, component);
    if (!c) {
        problem = where + " has no " + component;
        return false;
    }
    // Tested before the table, so a registered property named "enabled" is reachable only on
    // Transform.
    if (property == "enabled" && component != "Transform") {
        out.kind_ = BoundProperty::Kind::Enabled;
        out.component_ = c;
        out.valueType_ = AnimValueType::Bool;
        return true;
    }
    // The whole name is tried before any split at the dot, so a property registered with a dot in
    // its name takes precedence over a channel.
    if (const AnimatedProperty* p = Find(*c, property)) {
        out.kind_ = BoundProperty::Kind::Property;
        out.component_ = c;
        out.property_ = p;
        out.valueType_ = p->valueType;
        return true;
    }
    const size_t dot = property.rfind('.');
    // Accepts exactly one letter after the last dot. "localPosition.y" has its dot at 13 and size
    // 15, giving channel 1 of 3; "localPosition.w" gives channel 3 and is refused below. An
    // unknown letter falls through to the general message at the end.
    if (dot != std::string::npos && dot + 2 == property.size()) {
        const int channel = ChannelIndex(property.back());
        if (const AnimatedProperty* p = Find(*c, property.substr(0, dot)); p && channel >= 0) {
            if (channel >= ChannelCount(p->valueType)) {
                problem = component + "." + p->name + " has no channel '" + property.substr(dot + 1) + "'";
                return false;
            }
            // Writing one channel means reading the others first, so a property without a getter
            // can only be animated whole.
            if (!p->get) {
                problem = component + "." + p->name + " cannot be read, so its channels cannot be animated";
                return false;
            }
            out.kind_ = BoundProperty::Kind::Property;
            out.component_ = c;
            out.property_ = p;
            out.channel_ = channel;
            // A channel is driven as a single number, which Apply takes from v.x and Read returns
            // there.
            out.valueType_ = AnimValueType::Float;
            return true;
        }
    }
    problem = component + " of " + where + " has no animatable property '" + property + "'";
    return false;
}

bool BoundProperty::Valid() const {
    switch (kind_) {
        case Kind::Active: return object_.Get() != nullptr;
        case Kind::Enabled:
        case Kind::Property: return component_.Get() != nullptr;
        case Kind::None: break;
    }
    return false;
}

// The type of the value is not checked: the caller must supply the kind that Bind stored in
// valueType_.
void BoundProperty::Apply(const AnimValue& value) const {
    switch (kind_) {
        case Kind::Active:
            if (GameObject* go = object_.Get()) go->SetActive(value.b);
            return;
        case Kind::Enabled:
            if (Component* c = component_.Get()) c->SetEnabled(value.b);
            return;
        case Kind::Property: {
            Component* c = component_.Get();
            if (!c) return;
            if (channel_ < 0) {
                property_->set(*c, value);
                return;
            }
            AnimValue current;
            // The other channels keep what they hold at this moment: with (1, 2, 3), channel 1 and
            // a value of 5, (1, 5, 3) is written. Separate animations of x and y therefore add up.
            // If the read fails, nothing is written.
            if (!property_->get(*c, current)) return;
            current.v[channel_] = value.v.x;
            property_->set(*c, current);
            return;
        }
        case Kind::None: return;
    }
}

bool BoundProperty::Read(AnimValue& out) const {
    switch (kind_) {
        case Kind::Active:
            if (GameObject* go = object_.Get()) {
                out.type = AnimValueType::Bool;
                out.b = go->IsActiveSelf();
                return true;
            }
            return false;
        case Kind::Enabled:
            if (Component* c = component_.Get()) {
                out.type = AnimValueType::Bool;
                out.b = c->IsEnabled();
                return true;
            }
            return false;
        case Kind::Property: {
            Component* c = component_.Get();
            // Bind accepts a whole property without a getter, so one that can be written may still
            // be unreadable here.
            if (!c || !property_->get) return false;
            AnimValue whole;
            // Read into a local first, so out is left untouched when the getter fails.
            if (!property_->get(*c, whole)) return false;
            if (channel_ < 0) {
                out = whole;
            } else {
                out = AnimValue();
                out.v.x = whole.v[channel_];
            }
            return true;
        }
        case Kind::None: break;
    }
    return false;
}

}  // namespace Engine
