#pragma once
// ComponentRegistry: what scene data knows about each component class (its
// type name, factory, copy, field table and method table), shared by the
// scene loader, the content validator, Instantiate and data-bound callbacks.
//
// Registering a class, in its .cpp file (the class name is the type name):
//
//   ENGINE_COMPONENT(Mover) {
//       t.Field("speed", &Mover::speed)                       // seconds, units...: any FieldCodec type
//        .Enum("mode", &Mover::mode, {{"Simple", Mover::Simple}, {"Loop", Mover::Loop}})
//        .Method("ButtonPressed", &Mover::ButtonPressed);     // callable from Callback
//   }
//   ENGINE_COMPONENT_AS(MoverV2, "Mover2") { ... }            // a different type name
//
// A subclass of a registered class gets the base's fields and methods with
// t.Base<BaseClass>(). The registered name and C++ class must be unqualified
// identifiers in the macros (use them inside the class's namespace).
//
// In this header: CallArg (callback arguments), the list and reference field
// codecs, FieldInfo / MethodInfo, RegisteredType, TypeBuilder<T>,
// ComponentRegistry. FieldContext and the scalar codecs are in FieldCodec.h.
#include <concepts>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/reflect/FieldCodec.h"

namespace Engine {

// ----- callback arguments -----

// The parameter type of a registered method.
enum class ArgKind { None, Int, Float, Bool, String };
const char* ArgKindName(ArgKind kind);

// A constant argument for a registered method (scene-data callbacks,
// animation events). Only the member named by kind is meaningful.
struct CallArg {
    ArgKind kind = ArgKind::None;
    int i = 0;
    float f = 0.0f;
    bool b = false;
    std::string s;

    static CallArg Int(int v);
    static CallArg Float(float v);
    static CallArg Bool(bool v);
    static CallArg String(std::string v);
    // This argument as a parameter of kind `want`: int, float and bool convert
    // among themselves, a string only to a string, None gives the default
    // value (0, false, ""). False when they do not convert.
    bool ConvertTo(ArgKind want, CallArg& out) const;
    // For log lines: "3", "0.5", "true", "\"text\"", "none".
    std::string Describe() const;
    bool operator==(const CallArg&) const = default;
};

// ----- field codecs (see FieldCodec.h) -----

// JSON helpers for the codec templates below (this header sees only the
// forward declaration of Json).
bool JsonIsList(const Json& value, size_t& size);
const Json& JsonListElement(const Json& list, size_t index);
std::string JsonShort(const Json& value);  // a short rendering for log lines
// The registered name of a C++ component class, else its C++ name.
std::string ComponentTypeDisplayName(std::type_index id);
// "Root/Child/Object": the names from the root down, for messages.
std::string ObjectPathOf(const GameObject* object);

// A list of any supported type: [v, v, ...]. A bad element is reported and
// left at its default; the others are kept.
template <class V>
struct FieldCodec<std::vector<V>> {
    static std::string Expected() { return "a list of " + FieldCodec<V>::Expected(); }
    static bool Read(const Json& value, std::vector<V>& out, FieldContext& ctx) {
        size_t n = 0;
        if (!JsonIsList(value, n)) return false;
        out.clear();
        out.resize(n);  // element addresses stay fixed from here (references point at them)
        for (size_t i = 0; i < n; ++i) {
            const Json& e = JsonListElement(value, i);
            bool ok;
            if constexpr (std::is_same_v<V, bool>) {
                bool b = false;
                ok = FieldCodec<bool>::Read(e, b, ctx);
                out[i] = b;
            } else {
                ok = FieldCodec<V>::Read(e, out[i], ctx);
            }
            if (!ok) ctx.Warn("element " + std::to_string(i) + ": expected " + FieldCodec<V>::Expected() + ", got " + JsonShort(e));
        }
        return true;
    }
    static void Remap(std::vector<V>& values, const ObjectRemap& remap)
        requires FieldHasReferences<V>
    {
        for (V& v : values) FieldCodec<V>::Remap(v, remap);
    }
};

// An object of the same file: "Root/Child/Grandchild" or "#id", resolved
// after the whole file is built; {"resource": "PanelPrefabs/X"} is a
// template's root. WeakRef<C> takes the first C on that object.
template <class C>
struct FieldCodec<WeakRef<C>> {
    static std::string Expected() {
        return std::string("a reference (\"Path/To/Object\", \"#id\" or {\"resource\": path})");
    }
    static bool Read(const Json& value, WeakRef<C>& out, FieldContext& ctx) {
        WeakRef<C>* target = &out;
        return ctx.Reference(value, [target](GameObject* object) -> std::string {
            if (!object) {
                target->Reset();
                return {};
            }
            if constexpr (std::is_same_v<C, GameObject>) {
                *target = WeakRef<C>(object);
                return {};
            } else {
                C* found = object->GetComponent<C>();
                if (!found) return "has no " + ComponentTypeDisplayName(std::type_index(typeid(C)));
                *target = WeakRef<C>(found);
                return {};
            }
        });
    }
    static void Remap(WeakRef<C>& ref, const ObjectRemap& remap) {
        C* current = ref.Get();
        if (!current) return;
        ref = WeakRef<C>(dynamic_cast<C*>(remap(current)));
    }
};

// ----- the description of one component class -----

// Whether two values of a field are the same, for the field-by-field checks
// of copies: ==, element by element for lists, by target for references.
template <class V>
struct FieldComparable {
    static constexpr bool value = std::equality_comparable<V>;
};
template <class E>
struct FieldComparable<std::vector<E>> {
    static constexpr bool value = FieldComparable<E>::value;
};
template <class V>
bool FieldValuesEqual(const V& a, const V& b) {
    if constexpr (FieldComparable<V>::value) return a == b;
    else return false;
}

// One scene-data field of a component class.
struct FieldInfo {
    std::string name;
    std::string expected;  // what a value looks like, for messages
    std::function<bool(Component&, const Json&, FieldContext&)> read;
    std::function<void(Component&, const ObjectRemap&)> remap;  // empty when the field holds no references
    // Copies the field's value from source to copy (both of the registered class).
    std::function<void(Component& copy, const Component& source)> copy;
    // Whether the field has the same value in both; empty when its type
    // cannot be compared (checks then report the field).
    std::function<bool(const Component&, const Component&)> equal;
};

// One method callable by name from scene data (callbacks, animation events).
struct MethodInfo {
    std::string name;
    ArgKind parameter = ArgKind::None;
    std::function<void(Component&, const CallArg&)> call;  // argument already converted to `parameter`
};

// A registered component class. Owned by the registry; pointers stay valid
// for the whole run.
class RegisteredType final : public ComponentType {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    // Runs after the registered fields were copied (see TypeBuilder::AfterClone).
    using AfterCloneHook = std::function<void(Component& copy, const Component& source)>;

    RegisteredType(std::string name, std::type_index id, Factory create);

    const std::string& Name() const override { return name_; }
    // Null for abstract or not default-constructible classes.
    std::unique_ptr<Component> Create() const override;
    // A new instance (Create) with the source's component settings (enabled,
    // name) and every registered field copied, base classes' included, then
    // the after-clone hooks, the base's first. Run-time state starts as in a
    // new instance. Null for classes Create cannot make.
    std::unique_ptr<Component> Clone(const Component& source) const override;
    void RemapReferences(Component& copy, const ObjectRemap& remap) const override;

    std::type_index TypeId() const { return id_; }
    // The registered base class (Base<B>()), or null.
    const RegisteredType* BaseType() const;
    // Own fields first, then the base's; null if unknown.
    const FieldInfo* FindField(const std::string& name) const;
    const MethodInfo* FindMethod(const std::string& name) const;
    std::vector<const FieldInfo*> Fields() const;
    std::vector<const MethodInfo*> Methods() const;
    // True when this type is `other` or derives from it through Base<>.
    bool IsA(const RegisteredType* other) const;

    // Used by TypeBuilder.
    void AddField(FieldInfo field);
    void AddMethod(MethodInfo method);
    void SetBase(std::type_index base);
    void SetAfterClone(AfterCloneHook hook) { afterClone_ = std::move(hook); }

private:
    std::string name_;
    std::type_index id_;
    Factory create_;
    AfterCloneHook afterClone_;
    std::vector<FieldInfo> fields_;
    std::vector<MethodInfo> methods_;
    bool hasBase_ = false;
    std::type_index base_;
};

// Enum tables: value names and their numbers.
using EnumTable = std::vector<std::pair<std::string, long long>>;
bool ReadEnumValue(const Json& value, const EnumTable& table, long long& out);
std::string EnumExpected(const EnumTable& table);

// Fills in the description of T (see the header comment).
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(RegisteredType& type) : type_(type) {}

    // A field of T (or of a base class of T) of any FieldCodec type.
    template <class C, class V>
    TypeBuilder& Field(const std::string& name, V C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the member must belong to the registered class or its base");
        FieldInfo f;
        f.name = name;
        f.expected = FieldCodec<V>::Expected();
        f.read = [member](Component& c, const Json& value, FieldContext& ctx) {
            return FieldCodec<V>::Read(value, static_cast<T&>(c).*member, ctx);
        };
        if constexpr (FieldHasReferences<V>)
            f.remap = [member](Component& c, const ObjectRemap& remap) { FieldCodec<V>::Remap(static_cast<T&>(c).*member, remap); };
        SetCopyAndCompare(f, member);
        type_.AddField(std::move(f));
        return *this;
    }

    // A field of a form no codec reads, read by its own function; it is
    // copied and compared as the member it fills.
    template <class C, class V>
    TypeBuilder& Custom(const std::string& name, V C::*member, const std::string& expected,
                        bool (*read)(Component&, const Json&, FieldContext&)) {
        static_assert(std::is_base_of_v<C, T>, "the member must belong to the registered class or its base");
        FieldInfo f;
        f.name = name;
        f.expected = expected;
        f.read = read;
        SetCopyAndCompare(f, member);
        type_.AddField(std::move(f));
        return *this;
    }

    // An enumeration field given by value name (or its number).
    template <class C, class E>
    TypeBuilder& Enum(const std::string& name, E C::*member, std::initializer_list<std::pair<const char*, std::type_identity_t<E>>> values) {
        static_assert(std::is_base_of_v<C, T>, "the member must belong to the registered class or its base");
        static_assert(std::is_enum_v<E>, "Enum() takes an enumeration member");
        EnumTable table;
        for (auto& [n, v] : values) table.emplace_back(n, static_cast<long long>(v));
        FieldInfo f;
        f.name = name;
        f.expected = EnumExpected(table);
        f.read = [member, table](Component& c, const Json& value, FieldContext&) {
            long long v = 0;
            if (!ReadEnumValue(value, table, v)) return false;
            static_cast<T&>(c).*member = static_cast<E>(v);
            return true;
        };
        SetCopyAndCompare(f, member);
        type_.AddField(std::move(f));
        return *this;
    }

    // Methods callable from scene data: void(), void(int), void(float),
    // void(bool), void(const std::string&), void(std::string).
    template <class C>
    TypeBuilder& Method(const std::string& name, void (C::*m)()) {
        return AddMethod<C>(name, ArgKind::None, [m](T& t, const CallArg&) { (t.*m)(); });
    }
    template <class C>
    TypeBuilder& Method(const std::string& name, void (C::*m)(int)) {
        return AddMethod<C>(name, ArgKind::Int, [m](T& t, const CallArg& a) { (t.*m)(a.i); });
    }
    template <class C>
    TypeBuilder& Method(const std::string& name, void (C::*m)(float)) {
        return AddMethod<C>(name, ArgKind::Float, [m](T& t, const CallArg& a) { (t.*m)(a.f); });
    }
    template <class C>
    TypeBuilder& Method(const std::string& name, void (C::*m)(bool)) {
        return AddMethod<C>(name, ArgKind::Bool, [m](T& t, const CallArg& a) { (t.*m)(a.b); });
    }
    template <class C>
    TypeBuilder& Method(const std::string& name, void (C::*m)(const std::string&)) {
        return AddMethod<C>(name, ArgKind::String, [m](T& t, const CallArg& a) { (t.*m)(a.s); });
    }
    template <class C>
    TypeBuilder& Method(const std::string& name, void (C::*m)(std::string)) {
        return AddMethod<C>(name, ArgKind::String, [m](T& t, const CallArg& a) { (t.*m)(a.s); });
    }

    // T inherits the fields and methods registered for its base class B
    // (looked up when used, so registration order does not matter).
    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "Base<B>() needs a base class of T");
        type_.SetBase(std::type_index(typeid(B)));
        return *this;
    }

    // Runs on every copy after its registered fields were copied, for state
    // a copy takes from its original although it is not a field (a material
    // instance already changed by code). Run-time state needs no hook: a
    // copy starts as a new instance.
    TypeBuilder& AfterClone(std::function<void(T& copy, const T& source)> hook) {
        type_.SetAfterClone([hook = std::move(hook)](Component& copy, const Component& source) {
            hook(static_cast<T&>(copy), static_cast<const T&>(source));
        });
        return *this;
    }

    RegisteredType& Type() { return type_; }

private:
    template <class C, class V>
    static void SetCopyAndCompare(FieldInfo& f, V C::*member) {
        f.copy = [member](Component& copy, const Component& source) {
            static_cast<T&>(copy).*member = static_cast<const T&>(source).*member;
        };
        if constexpr (FieldComparable<V>::value)
            f.equal = [member](const Component& a, const Component& b) {
                return FieldValuesEqual(static_cast<const T&>(a).*member, static_cast<const T&>(b).*member);
            };
    }

    template <class C, class F>
    TypeBuilder& AddMethod(const std::string& name, ArgKind kind, F call) {
        static_assert(std::is_base_of_v<C, T>, "the method must belong to the registered class or its base");
        MethodInfo m;
        m.name = name;
        m.parameter = kind;
        m.call = [call](Component& c, const CallArg& a) { call(static_cast<T&>(c), a); };
        type_.AddMethod(std::move(m));
        return *this;
    }

    RegisteredType& type_;
};

// The table of every registered component class, by scene-data name.
class ComponentRegistry {
public:
    // Registers T under `name` and returns a builder for its tables. A second
    // registration of a name is logged and ignored (the builder then fills a
    // detached description).
    template <class T>
    static TypeBuilder<T> Register(const std::string& name) {
        static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
        RegisteredType::Factory create;
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        return TypeBuilder<T>(Add(std::make_unique<RegisteredType>(name, std::type_index(typeid(T)), std::move(create))));
    }
    // Register, then let `fill` describe the fields (used by the macros).
    template <class T>
    static bool Define(const std::string& name, void (*fill)(TypeBuilder<T>&)) {
        TypeBuilder<T> builder = Register<T>(name);
        if (fill) fill(builder);
        return true;
    }

    // Null when no class has that name.
    static const RegisteredType* Find(const std::string& name);
    // The registered type of a C++ class, or null.
    static const RegisteredType* ForType(std::type_index id);
    template <class T>
    static const RegisteredType* Of() {
        return ForType(std::type_index(typeid(T)));
    }
    // Every registered class, in registration order.
    static std::vector<const RegisteredType*> All();

private:
    static RegisteredType& Add(std::unique_ptr<RegisteredType> type);
};

}  // namespace Engine

// Registers a component class from its .cpp file; the braces that follow
// fill the builder `t` (see the header comment).
#define ENGINE_COMPONENT(Type) ENGINE_COMPONENT_AS(Type, #Type)
#define ENGINE_COMPONENT_AS(Type, Name)                                                                  \
    static void EngineRegisterComponent_##Type(::Engine::TypeBuilder<Type>& t);                          \
    namespace {                                                                                          \
    [[maybe_unused]] const bool engineComponentRegistered_##Type =                                       \
        ::Engine::ComponentRegistry::Define<Type>(Name, &EngineRegisterComponent_##Type);                \
    }                                                                                                    \
    static void EngineRegisterComponent_##Type([[maybe_unused]] ::Engine::TypeBuilder<Type>& t)
