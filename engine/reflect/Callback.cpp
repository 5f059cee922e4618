/*
 * Stores calls by method name and resolves the name against the target's components each time a
 * call is made. Reading scene data first builds the list of targets, then hands the field context
 * one resolver per target, which fills in the object and checks the method and argument. Invoke
 * walks that list through InvokeFirst, which shares its component lookup with the resolver, and
 * then runs the listeners. InvokeMethod is a separate route that reaches all matching components
 * of an object. Because any call may change the lists being walked, the loops work on copies and
 * snapshots.
 */
#include "engine/reflect/Callback.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace Engine {
namespace {

// The first component of `object` whose registered type has `method`.
Component* FindMethodOwner(GameObject* object, const std::string& method, const MethodInfo** info) {
    // Component order decides which owner wins. Destroyed components and those whose type is not a
    // RegisteredType are passed over, and *info is written only when an owner is found.
    for (auto& c : object->Components()) {
        if (c->IsDestroyed()) continue;
        auto* type = dynamic_cast<const RegisteredType*>(c->GetType());
        if (!type) continue;
        if (const MethodInfo* m = type->FindMethod(method)) {
            *info = m;
            return c.get();
        }
    }
    return nullptr;
}

}  // namespace

Callback::Callback(const Callback& other) : targets_(other.targets_) {
    // The flag belongs to one callback's logging, so a copy starts clear and can report its own
    // problems.
    for (Target& t : targets_) t.warned = false;
}

Callback& Callback::operator=(const Callback& other) {
    // Without this test, assigning a callback to itself would clear its warned flags. The
    // listeners of the assigned-to object stay as they are.
    if (this != &other) {
        targets_ = other.targets_;
        for (Target& t : targets_) t.warned = false;
    }
    return *this;
}

bool Callback::operator==(const Callback& other) const {
    if (targets_.size() != other.targets_.size()) return false;
    for (size_t i = 0; i < targets_.size(); ++i) {
        const Target& a = targets_[i];
        const Target& b = other.targets_[i];
        // The warned flag is left out because it is logging state and not part of the data.
        if (!(a.target == b.target) || a.method != b.method || !(a.argument == b.argument) || a.dynamic != b.dynamic) return false;
    }
    return true;
}

void Callback::AddTarget(GameObject* target, std::string method, CallArg argument) {
    Target t;
    t.target = target;
    t.method = std::move(method);
    t.argument = std::move(argument);
    targets_.push_back(std::move(t));
}

int Callback::AddListener(std::function<void()> listener) {
    // Ids count up from 1 and the counter is not reset by removal, so an old id cannot hit a newer
    // listener.
    int id = nextListenerId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void Callback::RemoveListener(int id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
        if (it->first == id) {
            listeners_.erase(it);
            return;
        }
}

void Callback::RemoveAllListeners() { listeners_.clear(); }

void Callback::Invoke() { Invoke(CallArg{}); }

void Callback::Invoke(const CallArg& value) {
    // Calls may add or remove targets and listeners: index the live list and
    // copy each target before calling it.
    size_t targetCount = targets_.size();
    // The first bound leaves targets appended during the loop for the next Invoke; the second
    // stops the loop if a call shortens the list. With 3 targets, if the first call cuts the list
    // to 1, the loop ends at i = 1.
    for (size_t i = 0; i < targetCount && i < targets_.size(); ++i) {
        Target t = targets_[i];
        if (!t.target.Get()) continue;
        std::string problem;
        if (InvokeFirst(t.target.Get(), t.method, t.dynamic ? value : t.argument, &problem)) continue;
        // t is a copy, so the flag has to be set on the live entry to last beyond this pass.
        if (i < targets_.size() && !targets_[i].warned) {
            targets_[i].warned = true;
            Log::Warning("Callback: " + problem);
        }
    }
    // The snapshot is taken after the targets have run, so a listener added by a target is still
    // called now, while one added by another listener waits for the next Invoke.
    std::vector<int> ids;
    ids.reserve(listeners_.size());
    for (auto& l : listeners_) ids.push_back(l.first);
    for (int id : ids) {
        // The function is copied out so that a listener may remove itself while it runs. An id
        // that has gone leaves fn empty and is skipped.
        std::function<void()> fn;
        for (auto& l : listeners_)
            if (l.first == id) fn = l.second;
        if (fn) fn();
    }
}

bool Callback::InvokeFirst(GameObject* object, const std::string& method, const CallArg& argument, std::string* problem) {
    if (IsDead(object)) {
        if (problem) *problem = "the target of '" + method + "' does not exist";
        return false;
    }
    const MethodInfo* info = nullptr;
    Component* owner = FindMethodOwner(object, method, &info);
    if (!owner) {
        if (problem) *problem = "'" + ObjectPathOf(object) + "' has no method '" + method + "'";
        return false;
    }
    // Conversion comes before the call, so a mismatch fails without side effects. Later components
    // with the same method are not tried.
    CallArg converted;
    if (!argument.ConvertTo(info->parameter, converted)) {
        if (problem)
            *problem = "method '" + method + "' of '" + ObjectPathOf(object) + "' takes " + ArgKindName(info->parameter) +
                       ", not " + argument.Describe();
        return false;
    }
    info->call(*owner, converted);
    return true;
}

int Callback::InvokeMethod(GameObject* object, const std::string& method, const CallArg& argument) {
    if (IsDead(object)) return 0;
    struct Call {
        WeakRef<Component> component;
        const MethodInfo* info;
    };
    // The matches are collected before anything is called, since a call could change the component
    // list under the loop. The weak references then drop components destroyed by earlier calls.
    std::vector<Call> calls;
    for (auto& c : object->Components()) {
        if (c->IsDestroyed()) continue;
        auto* type = dynamic_cast<const RegisteredType*>(c->GetType());
        if (!type) continue;
        if (const MethodInfo* m = type->FindMethod(method)) calls.push_back({WeakRef<Component>(c.get()), m});
    }
    int made = 0;
    for (Call& call : calls) {
        Component* c = call.component.Get();
        if (!c) continue;
        CallArg converted;
        // A mismatch skips this component only and is not counted: of three matches with one
        // mismatch, the result is 2.
        if (!argument.ConvertTo(call.info->parameter, converted)) continue;
        call.info->call(*c, converted);
        ++made;
    }
    return made;
}

// ----- scene data -----

std::string FieldCodec<Callback>::Expected() {
    return "a list of {\"target\": reference, \"method\": name, \"arg\": constant}";
}

bool FieldCodec<Callback>::Read(const Json& value, Callback& out, FieldContext& ctx) {
    if (value.is_null()) {
        out.Targets().clear();
        return true;
    }
    // Returning here leaves the old targets in place, whereas null above counts as an empty list.
    if (!value.is_array()) return false;
    std::vector<Callback::Target>& targets = out.Targets();
    targets.clear();
    // Runs parallel to targets: both grow only for accepted entries, so index k means the same
    // call in each. The number in a warning is the position in the JSON list, which can be higher.
    std::vector<Json> references;
    for (size_t i = 0; i < value.size(); ++i) {
        const Json& e = value[i];
        std::string where = "call " + std::to_string(i) + ": ";
        if (!e.is_object() || !e.contains("method") || !e["method"].is_string()) {
            ctx.Warn(where + "expected {\"target\": reference, \"method\": name}, got " + JsonShort(e));
            continue;
        }
        Callback::Target t;
        t.method = e["method"].get<std::string>();
        bool ok = true;
        for (auto& [key, v] : e.items()) {
            if (key == "target" || key == "method") continue;
            if (key == "arg") {
                // Integers are tested first because is_number is true for them too: 3 becomes an
                // int argument and 3.0 a float.
                if (v.is_number_integer()) t.argument = CallArg::Int(v.get<int>());
                else if (v.is_number()) t.argument = CallArg::Float(v.get<float>());
                else if (v.is_boolean()) t.argument = CallArg::Bool(v.get<bool>());
                else if (v.is_string()) t.argument = CallArg::String(v.get<std::string>());
                else if (!v.is_null()) {
                    ctx.Warn(where + "\"arg\" must be a number, true/false or a string, got " + JsonShort(v));
                    ok = false;
                }
            } else if (key == "dynamic") {
                if (v.is_boolean()) {
                    t.dynamic = v.get<bool>();
                } else {
                    ctx.Warn(where + "\"dynamic\" must be true or false");
                    ok = false;
                }
            } else {
                // An unknown key only warns; the entry is still kept, unlike one with a bad "arg"
                // or "dynamic".
                ctx.Warn(where + "unknown key '" + key + "'");
            }
        }
        if (!ok) continue;
        targets.push_back(std::move(t));
        references.push_back(e.contains("target") ? e["target"] : Json());
    }
    // Targets are resolved after the whole file is built; the element
    // addresses are fixed from here on.
    for (size_t k = 0; k < targets.size(); ++k) {
        // Taken only now because push_back could have moved the elements. The list must not be
        // resized until the resolver has run.
        Callback::Target* t = &targets[k];
        bool formOk = ctx.Reference(references[k], [t](GameObject* object) -> std::string {
            t->target = object;
            if (!object) return "call '" + t->method + "' has no target";
            const MethodInfo* info = nullptr;
            if (!FindMethodOwner(object, t->method, &info)) return "has no method '" + t->method + "'";
            CallArg converted;
            // A dynamic target's value is known only at Invoke, so only constants are checked
            // here. The resolver returns an empty string when nothing is wrong.
            if (!t->dynamic && !t->argument.ConvertTo(info->parameter, converted))
                return "method '" + t->method + "' takes " + ArgKindName(info->parameter) + ", not " + t->argument.Describe();
            return {};
        });
        if (!formOk) ctx.Warn("call '" + t->method + "': \"target\" must be a reference, got " + JsonShort(references[k]));
    }
    return true;
}

void FieldCodec<Callback>::Remap(Callback& value, const ObjectRemap& remap) {
    for (Callback::Target& t : value.Targets()) FieldCodec<WeakRef<GameObject>>::Remap(t.target, remap);
}

}  // namespace Engine
