#pragma once
// AnimationBindings: how animation curves write component properties.
//
// Built in: Transform "localPosition", "localEulerAngles", "localScale"
// (Vec3, degrees for the angles), GameObject "active" (bool) and "enabled"
// (bool) of any component. Every other animatable property is registered by
// the module that owns the component, from its own .cpp file:
//
//   ENGINE_ANIMATION_BINDINGS(Image) {
//       AnimationBindings::Register<Image>("fillAmount", &Image::SetFillAmount, &Image::GetFillAmount);
//       AnimationBindings::Register<Image, std::shared_ptr<Sprite>>(
//           "sprite", [](Image& i, const std::shared_ptr<Sprite>& s) { i.sprite = s; },
//           [](const Image& i) { return i.sprite; });
//   }
//
// Value types: float, Vec2, Vec3, Color, bool, std::shared_ptr<Sprite>.
// Setters and getters are member functions or callables taking (T&, V) and
// (const T&); with member functions the value type may be left out. A curve may also animate one channel of a vector or colour
// property ("localPosition.x", "color.a", channels x y z w / r g b a); that
// needs the getter, so the other channels keep their values.
//
// In this header: AnimValueType / AnimValue (a sampled value), AnimatedProperty
// (one registered property), BoundProperty (a curve target resolved on an
// object), AnimationBindings (the table and the resolver).
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Engine {

struct Sprite;

// The kind of value a property takes.
enum class AnimValueType { Float, Vec2, Vec3, Color, Bool, Sprite };
const char* AnimValueTypeName(AnimValueType type);

// A sampled value: numbers in v (float in x, Vec2 in xy, Vec3 in xyz, colour
// as rgba), a flag in b, a sprite in sprite.
struct AnimValue {
    AnimValueType type = AnimValueType::Float;
    Vec4 v{0.0f};
    bool b = false;
    std::shared_ptr<Sprite> sprite;
};

// Conversions between AnimValue and the C++ value types.
template <class V>
struct AnimValueTraits;
template <>
struct AnimValueTraits<float> {
    static constexpr AnimValueType kType = AnimValueType::Float;
    static float From(const AnimValue& a) { return a.v.x; }
    static void To(float value, AnimValue& a) { a.v.x = value; }
};
template <>
struct AnimValueTraits<Vec2> {
    static constexpr AnimValueType kType = AnimValueType::Vec2;
    static Vec2 From(const AnimValue& a) { return {a.v.x, a.v.y}; }
    static void To(const Vec2& value, AnimValue& a) { a.v = Vec4(value, 0.0f, 0.0f); }
};
template <>
struct AnimValueTraits<Vec3> {
    static constexpr AnimValueType kType = AnimValueType::Vec3;
    static Vec3 From(const AnimValue& a) { return {a.v.x, a.v.y, a.v.z}; }
    static void To(const Vec3& value, AnimValue& a) { a.v = Vec4(value, 0.0f); }
};
template <>
struct AnimValueTraits<Color> {
    static constexpr AnimValueType kType = AnimValueType::Color;
    static Color From(const AnimValue& a) { return {a.v.x, a.v.y, a.v.z, a.v.w}; }
    static void To(const Color& value, AnimValue& a) { a.v = value.ToVec4(); }
};
template <>
struct AnimValueTraits<bool> {
    static constexpr AnimValueType kType = AnimValueType::Bool;
    static bool From(const AnimValue& a) { return a.b; }
    static void To(bool value, AnimValue& a) { a.b = value; }
};
template <>
struct AnimValueTraits<std::shared_ptr<Sprite>> {
    static constexpr AnimValueType kType = AnimValueType::Sprite;
    static const std::shared_ptr<Sprite>& From(const AnimValue& a) { return a.sprite; }
    static void To(const std::shared_ptr<Sprite>& value, AnimValue& a) { a.sprite = value; }
};

// One animatable property of a component class.
struct AnimatedProperty {
    std::type_index type = std::type_index(typeid(void));  // the class it was registered for
    std::string name;                                      // "color", "fillAmount", ...
    AnimValueType valueType = AnimValueType::Float;
    std::function<bool(const Component&)> accepts;         // the component is a T (or derives from it)
    std::function<void(Component&, const AnimValue&)> set;
    std::function<bool(const Component&, AnimValue&)> get; // empty for write-only properties
};

// A curve's target resolved on one object: writes a sampled value. Holds weak
// handles, so a destroyed target is skipped (Valid() turns false).
class BoundProperty {
public:
    bool Valid() const;
    // The value type the curve must deliver (Float for channel targets).
    AnimValueType ValueType() const { return valueType_; }
    // Writes `value` (already of ValueType()); ignored when the target is gone.
    void Apply(const AnimValue& value) const;
    // Reads the current value; false when unreadable.
    bool Read(AnimValue& out) const;

private:
    friend class AnimationBindings;
    enum class Kind { None, Active, Enabled, Property };
    Kind kind_ = Kind::None;
    WeakRef<GameObject> object_;
    WeakRef<Component> component_;
    const AnimatedProperty* property_ = nullptr;  // owned by the table, lives for the run
    int channel_ = -1;                            // 0..3 for "x"/"r" .. "w"/"a", -1 = whole value
    AnimValueType valueType_ = AnimValueType::Float;
};

// The property table and the resolver used by animation clips and timelines.
class AnimationBindings {
public:
    // Registers property `name` of component class T with value type V.
    // A second registration of the same (T, name) replaces the first.
    template <class T, class V, class Setter, class Getter = std::nullptr_t>
    static void Register(const std::string& name, Setter setter, Getter getter = nullptr) {
        AddProperty(MakeProperty<T, V>(name, std::move(setter), std::move(getter)));
    }
    // The same with V taken from a member setter's parameter:
    //   Register<SpriteRenderer>("sprite", &SpriteRenderer::SetSprite, &SpriteRenderer::GetSprite);
    template <class T, class C, class A>
    static void Register(const std::string& name, void (C::*setter)(A)) {
        Register<T, std::decay_t<A>>(name, setter);
    }
    template <class T, class C, class A, class D, class R>
    static void Register(const std::string& name, void (C::*setter)(A), R (D::*getter)() const) {
        Register<T, std::decay_t<A>>(name, setter, getter);
    }

    // Resolves (path, component, property) below `root`: path "" is root
    // itself, "Child/Sub" walks down by names (inactive objects included);
    // component is "Transform", "GameObject" or a registered component type
    // name (a subclass on the object matches too). False with a reason in
    // `problem` when the object, component or property is missing.
    static bool Bind(GameObject* root, const std::string& path, const std::string& component, const std::string& property,
                     BoundProperty& out, std::string& problem);

    // The registered property of `component` named `name` (exact name, no
    // channel), or null.
    static const AnimatedProperty* Find(const Component& component, const std::string& name);

    template <class T, class V, class Setter, class Getter>
    static AnimatedProperty MakeProperty(const std::string& name, Setter setter, Getter getter) {
        static_assert(std::is_base_of_v<Component, T>, "animated properties belong to components");
        using Traits = AnimValueTraits<std::decay_t<V>>;
        AnimatedProperty p;
        p.type = std::type_index(typeid(T));
        p.name = name;
        p.valueType = Traits::kType;
        p.accepts = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        p.set = [setter](Component& c, const AnimValue& value) {
            if (T* t = dynamic_cast<T*>(&c)) std::invoke(setter, *t, Traits::From(value));
        };
        if constexpr (!std::is_same_v<Getter, std::nullptr_t>) {
            p.get = [getter](const Component& c, AnimValue& out) {
                const T* t = dynamic_cast<const T*>(&c);
                if (!t) return false;
                out.type = Traits::kType;
                Traits::To(std::invoke(getter, *t), out);
                return true;
            };
        }
        return p;
    }

private:
    static void AddProperty(AnimatedProperty property);
};

}  // namespace Engine

// Registers animation bindings from a .cpp file at start-up; the braces that
// follow hold AnimationBindings::Register calls. Tag is any identifier unique
// in that file.
#define ENGINE_ANIMATION_BINDINGS(Tag)                                          \
    static void EngineAnimationBindings_##Tag();                                \
    namespace {                                                                 \
    [[maybe_unused]] const bool engineAnimationBindings_##Tag =                 \
        (EngineAnimationBindings_##Tag(), true);                                \
    }                                                                           \
    static void EngineAnimationBindings_##Tag()
