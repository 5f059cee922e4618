#pragma once
// Callback: the calls a component makes when something happens (a button is
// pressed, a slider moves). Persistent targets come from scene data:
//
//   "onPressed": [{"target": "Canvas/Button", "method": "ButtonPressed", "arg": 3},
//                 {"target": "#slider", "method": "SetValue", "dynamic": true}]
//
// each calling a registered method (TypeBuilder::Method) on the first
// component of the target object whose registered type has it. "arg" is an
// int, float, bool or string constant (optional); "dynamic": true passes the
// value given to Invoke(value) instead. Code adds listeners at run time.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/reflect/ComponentRegistry.h"

namespace Engine {

// A list of data-bound calls plus run-time listeners.
class Callback {
public:
    // One persistent call.
    struct Target {
        WeakRef<GameObject> target;
        std::string method;
        CallArg argument;
        bool dynamic = false;  // takes the value passed to Invoke(value)
        bool warned = false;   // a problem with this target was logged once already
    };

    Callback() = default;
    // Copies take the persistent targets only: listeners belong to the code
    // that added them (a copied object must not call into its original's code).
    Callback(const Callback& other);
    Callback& operator=(const Callback& other);
    Callback(Callback&&) noexcept = default;
    Callback& operator=(Callback&&) noexcept = default;

    // The same persistent targets (object, method, argument, dynamic), in
    // order; listeners are not compared.
    bool operator==(const Callback& other) const;

    void AddTarget(GameObject* target, std::string method, CallArg argument = {});
    const std::vector<Target>& Targets() const { return targets_; }
    std::vector<Target>& Targets() { return targets_; }

    // Run-time listeners, called after the persistent targets in the order
    // added. AddListener returns an id for RemoveListener.
    int AddListener(std::function<void()> listener);
    void RemoveListener(int id);
    void RemoveAllListeners();
    int ListenerCount() const { return static_cast<int>(listeners_.size()); }

    // Calls every persistent target, then every listener. A dead target is
    // skipped; a target without the method logs one warning (once per
    // target). Safe when a call changes this callback or destroys objects;
    // listeners removed during the call are not called.
    void Invoke();
    // The same, with `value` for the dynamic targets.
    void Invoke(const CallArg& value);

    // Calls `method` on every component of `object` whose registered type has
    // it, with the argument converted to its parameter (animation events).
    // Returns the number of calls made; logs nothing.
    static int InvokeMethod(GameObject* object, const std::string& method, const CallArg& argument = {});
    // Calls `method` on the first component of `object` that has it. False
    // with the reason in *problem (when given) if none has it or the
    // argument does not convert.
    static bool InvokeFirst(GameObject* object, const std::string& method, const CallArg& argument, std::string* problem = nullptr);

private:
    std::vector<Target> targets_;
    std::vector<std::pair<int, std::function<void()>>> listeners_;
    int nextListenerId_ = 1;
};

// Reads a Callback's persistent targets from a list (see the header comment).
template <>
struct FieldCodec<Callback> {
    static bool Read(const Json& value, Callback& out, FieldContext& ctx);
    static std::string Expected();
    static void Remap(Callback& value, const ObjectRemap& remap);
};

}  // namespace Engine
