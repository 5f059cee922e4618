/*
 * Keeps the program-wide table of component types and lets callers find a type's fields and
 * methods by name. Add files each type under its name and its C++ type id, and a derived type
 * stores only the id of its base. BaseType looks that id up when asked, and cloning, remapping and
 * the name lookups all follow the resulting chain. The argument conversion used for method calls
 * and the JSON helpers for reading lists and enums are here too.
 */
#include "engine/reflect/ComponentRegistry.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "engine/core/Log.h"

namespace Engine {

// ----- CallArg -----

const char* ArgKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None: return "none";
        case ArgKind::Int: return "int";
        case ArgKind::Float: return "float";
        case ArgKind::Bool: return "bool";
        case ArgKind::String: return "string";
    }
    // Reached only by a value outside the enum; the switch has no default case.
    return "none";
}

CallArg CallArg::Int(int v) {
    CallArg a;
    a.kind = ArgKind::Int;
    a.i = v;
    return a;
}
CallArg CallArg::Float(float v) {
    CallArg a;
    a.kind = ArgKind::Float;
    a.f = v;
    return a;
}
CallArg CallArg::Bool(bool v) {
    CallArg a;
    a.kind = ArgKind::Bool;
    a.b = v;
    return a;
}
CallArg CallArg::String(std::string v) {
    CallArg a;
    a.kind = ArgKind::String;
    a.s = std::move(v);
    return a;
}

// Numbers and bools convert among themselves, strings only to strings. out is reset first, so it
// is overwritten even when the result is false.
bool CallArg::ConvertTo(ArgKind want, CallArg& out) const {
    out = CallArg{};
    out.kind = want;
    // A missing argument succeeds and leaves the wanted kind with its default value; a method that
    // takes nothing accepts and drops whatever is given.
    if (kind == ArgKind::None || want == ArgKind::None) return true;
    if (want == ArgKind::String) {
        if (kind != ArgKind::String) return false;
        out.s = s;
        return true;
    }
    if (kind == ArgKind::String) return false;
    // A double holds each 32-bit int exactly, so an int passes through to an int unchanged. A bool
    // counts as 1 or 0.
    double v = kind == ArgKind::Int ? i : kind == ArgKind::Float ? f : (b ? 1.0 : 0.0);
    switch (want) {
        // Rounds to nearest with halves away from zero: 2.5 gives 3 and -2.5 gives -3.
        case ArgKind::Int: out.i = static_cast<int>(std::lround(v)); break;
        case ArgKind::Float: out.f = static_cast<float>(v); break;
        case ArgKind::Bool: out.b = v != 0.0; break;
        default: break;
    }
    return true;
}

std::string CallArg::Describe() const {
    switch (kind) {
        case ArgKind::None: return "none";
        case ArgKind::Int: return std::to_string(i);
        case ArgKind::Float: {
            char buf[32];
            // %g keeps six significant digits, so 0.5 prints as 0.5 and 1234567 as 1.23457e+06.
            std::snprintf(buf, sizeof buf, "%g", static_cast<double>(f));
            return buf;
        }
        case ArgKind::Bool: return b ? "true" : "false";
        case ArgKind::String: return "\"" + s + "\"";
    }
    return "none";
}

// ----- JSON helpers for the header's templates -----

bool JsonIsList(const Json& value, size_t& size) {
    if (!value.is_array()) return false;
    size = value.size();
    return true;
}

const Json& JsonListElement(const Json& list, size_t index) { return list[index]; }

std::string JsonShort(const Json& value) {
    std::string text = value.dump();
    // Text of 60 characters stays whole; 61 or more is cut to 57 plus the dots, so the result is
    // never longer than 60.
    if (text.size() > 60) text = text.substr(0, 57) + "...";
    return text;
}

// ----- enums -----

bool ReadEnumValue(const Json& value, const EnumTable& table, long long& out) {
    // Names must match exactly, including case. On failure out keeps its old value.
    if (value.is_string()) {
        const std::string& name = value.get_ref<const std::string&>();
        for (auto& [n, v] : table)
            if (n == name) {
                out = v;
                return true;
            }
        return false;
    }
    // A number counts only if the table has an entry for it, and 2.0 is refused because it is not
    // stored as an integer.
    if (value.is_number_integer()) {
        long long v = value.get<long long>();
        for (auto& entry : table)
            if (entry.second == v) {
                out = v;
                return true;
            }
    }
    return false;
}

std::string EnumExpected(const EnumTable& table) {
    std::string text = "one of";
    for (size_t i = 0; i < table.size(); ++i) text += (i ? ", \"" : " \"") + table[i].first + "\"";
    return text;
}

// ----- RegisteredType -----

RegisteredType::RegisteredType(std::string name, std::type_index id, Factory create)
    : name_(std::move(name)), id_(id), create_(std::move(create)), base_(typeid(void)) {}

std::unique_ptr<Component> RegisteredType::Create() const { return create_ ? create_() : nullptr; }

std::unique_ptr<Component> RegisteredType::Clone(const Component& source) const {
    // Null when the type has no factory; Clone then returns null as well.
    std::unique_ptr<Component> copy = Create();
    if (!copy) return nullptr;
    copy->CopySettingsFrom(source);
    std::vector<const RegisteredType*> chain;  // this type, then its bases
    for (const RegisteredType* t = this; t; t = t->BaseType()) chain.push_back(t);
    // The chain is walked backwards so that base fields are copied before derived ones. For a
    // chain of Derived, Base, the fields of Base go first.
    for (auto t = chain.rbegin(); t != chain.rend(); ++t)
        for (const FieldInfo& f : (*t)->fields_)
            if (f.copy) f.copy(*copy, source);
    // A second pass, so that even a base type's hook sees the fields of the whole chain already
    // copied. References are not remapped here; that is left to RemapReferences.
    for (auto t = chain.rbegin(); t != chain.rend(); ++t)
        if ((*t)->afterClone_) (*t)->afterClone_(*copy, source);
    return copy;
}

void RegisteredType::RemapReferences(Component& copy, const ObjectRemap& remap) const {
    // Goes through the field lists directly, so a base field hidden by a derived one of the same
    // name is remapped too.
    for (const RegisteredType* t = this; t; t = t->BaseType())
        for (const FieldInfo& f : t->fields_)
            if (f.remap) f.remap(copy, remap);
}

const RegisteredType* RegisteredType::BaseType() const {
    if (!hasBase_) return nullptr;
    // Looked up on each call, so a base may be registered after the types derived from it. If it
    // is not registered, the result is null and the chain ends here.
    const RegisteredType* base = ComponentRegistry::ForType(base_);
    // A type naming itself as base would make the loops over the chain endless.
    return base == this ? nullptr : base;
}

// The search starts at this type, so its own field wins over a base field of the same name. The
// pointer refers into the field list and may dangle once another field is added.
const FieldInfo* RegisteredType::FindField(const std::string& name) const {
    for (const RegisteredType* t = this; t; t = t->BaseType())
        for (const FieldInfo& f : t->fields_)
            if (f.name == name) return &f;
    return nullptr;
}

const MethodInfo* RegisteredType::FindMethod(const std::string& name) const {
    for (const RegisteredType* t = this; t; t = t->BaseType())
        for (const MethodInfo& m : t->methods_)
            if (m.name == name) return &m;
    return nullptr;
}

std::vector<const FieldInfo*> RegisteredType::Fields() const {
    std::vector<const FieldInfo*> out;
    for (const RegisteredType* t = this; t; t = t->BaseType())
        for (const FieldInfo& f : t->fields_)
            if (FindField(f.name) == &f) out.push_back(&f);  // an own field hides a base field of the same name
    return out;
}

// Own methods come before base ones. Comparing addresses keeps just the entry that a lookup by
// name from this type would return.
std::vector<const MethodInfo*> RegisteredType::Methods() const {
    std::vector<const MethodInfo*> out;
    for (const RegisteredType* t = this; t; t = t->BaseType())
        for (const MethodInfo& m : t->methods_)
            if (FindMethod(m.name) == &m) out.push_back(&m);
    return out;
}

// A type counts as its own kind, and a null argument gives false.
bool RegisteredType::IsA(const RegisteredType* other) const {
    for (const RegisteredType* t = this; t; t = t->BaseType())
        if (t == other) return true;
    return false;
}

void RegisteredType::AddField(FieldInfo field) {
    for (FieldInfo& f : fields_)
        if (f.name == field.name) {
            Log::Warning("Component type '" + name_ + "': field '" + field.name + "' is registered twice; the last one is kept");
            // Replaced in its slot, so the field keeps its place in the order.
            f = std::move(field);
            return;
        }
    fields_.push_back(std::move(field));
}

void RegisteredType::AddMethod(MethodInfo method) {
    for (MethodInfo& m : methods_)
        if (m.name == method.name) {
            Log::Warning("Component type '" + name_ + "': method '" + method.name + "' is registered twice; the last one is kept");
            m = std::move(method);
            return;
        }
    methods_.push_back(std::move(method));
}

void RegisteredType::SetBase(std::type_index base) {
    hasBase_ = true;
    base_ = base;
}

// ----- the registry -----

namespace {
// types owns the entries and the maps hold plain pointers to them. Those stay valid as the vector
// grows, because each type is a separate allocation.
struct RegistryState {
    std::vector<std::unique_ptr<RegisteredType>> types;  // registration order
    std::unordered_map<std::string, RegisteredType*> byName;
    std::unordered_map<std::type_index, RegisteredType*> byId;
    std::vector<std::unique_ptr<RegisteredType>> rejected;  // duplicates, kept alive for their builders
};
RegistryState& State() {
    // Built on first use, so types can be registered from static initialisers in other source
    // files, whatever order those run in.
    static RegistryState s;
    return s;
}
}  // namespace

RegisteredType& ComponentRegistry::Add(std::unique_ptr<RegisteredType> type) {
    RegistryState& s = State();
    RegisteredType* raw = type.get();
    if (s.byName.count(raw->Name())) {
        Log::Warning("Component type '" + raw->Name() + "' is registered twice; the second registration is ignored");
        // The caller gets a reference to the rejected type and can go on adding fields to it, but
        // no lookup returns it.
        s.rejected.push_back(std::move(type));
        return *raw;
    }
    s.byName[raw->Name()] = raw;
    // One C++ type may be registered under two names. Both names can be found, but the id keeps
    // leading to the first.
    if (!s.byId.count(raw->TypeId())) {
        s.byId[raw->TypeId()] = raw;
        ComponentType::RegisterTypeId(raw->TypeId(), raw);
    }
    s.types.push_back(std::move(type));
    return *raw;
}

const RegisteredType* ComponentRegistry::Find(const std::string& name) {
    auto& m = State().byName;
    auto it = m.find(name);
    return it == m.end() ? nullptr : it->second;
}

const RegisteredType* ComponentRegistry::ForType(std::type_index id) {
    auto& m = State().byId;
    auto it = m.find(id);
    return it == m.end() ? nullptr : it->second;
}

std::vector<const RegisteredType*> ComponentRegistry::All() {
    std::vector<const RegisteredType*> out;
    for (auto& t : State().types) out.push_back(t.get());
    return out;
}

std::string ObjectPathOf(const GameObject* object) {
    if (!object) return "";
    std::string path = object->GetName();
    // Each parent's name is put in front, so the path reads from the root down, as in
    // Canvas/Button.
    for (const Transform* t = object->GetTransform()->GetParent(); t; t = t->GetParent())
        path = t->GetGameObject()->GetName() + "/" + path;
    return path;
}

std::string ComponentTypeDisplayName(std::type_index id) {
    if (const RegisteredType* t = ComponentRegistry::ForType(id)) return t->Name();
    // Covers a Transform that has no registry entry. The last resort below is the compiler's own
    // type name, whose form differs between compilers.
    if (id == std::type_index(typeid(Transform))) return "Transform";
    return id.name();
}

}  // namespace Engine
