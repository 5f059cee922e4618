#pragma once
// ManagerFactories: the table through which start-up creates the managers and
// persistent objects of layers above the framework (sound, panels,
// localization, input, quiz and information data), without the framework
// including their headers. Each such class fills its entry from its own .cpp:
//
//   // ui/SoundManager.cpp
//   namespace { const bool registered =
//       ManagerFactories::RegisterType<SoundManager>(KavroConstants::SoundManagerName); }
//
//   // ui/LocalizationManager.cpp: the language file is loaded at creation
//   namespace { const bool registered = ManagerFactories::RegisterType<LocalizationManager>(
//       KavroConstants::LocalizationManagerName, [](LocalizationManager& m) { m.RefreshCurrenteLanguage(); }); }
//
//   // input/InputManager.cpp: also drop every touch registration when a scene
//   // controller is unloaded
//   namespace { const bool registered = ManagerFactories::Register(KavroConstants::InputManagerName, {
//       .Exists = [] { return Engine::World::Get().FindObjectOfType<InputManager>() != nullptr; },
//       .Create = [](Engine::GameObject& go) -> Engine::Component* { return go.AddComponent<InputManager>(); },
//       .OnPageUnloaded = [] { if (InputManager* m = InputManager::Existing()) m->Reset(); } }); }
//
// Names used: the manager object names of KavroConstants (InitManager walks
// them in its fixed order and skips, silently, those not registered), and
// "QuizManager" and "InfoManager" (BaseSceneController creates those objects
// and lets the registered entry add their components). The framework
// registers its own managers (scene manager, event bus, JSON serializer) in
// InitManager.cpp. Main thread only; entries are usually registered by static
// initialisers, before any scene loads.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Kavro::Framework {

// Name -> how to create one manager (see the header comment).
class ManagerFactories {
public:
    // One entry. Create is required; the others may be empty.
    struct Entry {
        // True when an instance already lives in the loaded scenes (empty:
        // never, so InitManager always creates one).
        std::function<bool()> Exists;
        // Adds the manager's components to `go`, a fresh active object named
        // after the entry; returns the main component, or null on failure.
        // The components' creation hooks run inside this call.
        std::function<Engine::Component*(Engine::GameObject& go)> Create;
        // Called whenever a scene controller is unloaded (its destruction hook).
        std::function<void()> OnPageUnloaded;
    };

    // Adds or replaces the entry for `name`. Returns true (for use in static
    // initialisers).
    static bool Register(const std::string& name, Entry entry);
    // Entry for component class T: exists = any active T, create = add a T,
    // then call afterCreate on it (if given and the T was not rejected).
    template <class T>
    static bool RegisterType(const std::string& name, std::function<void(T&)> afterCreate = {}) {
        Entry e;
        e.Exists = [] { return Engine::World::Get().FindObjectOfType<T>() != nullptr; };
        e.Create = [afterCreate](Engine::GameObject& go) -> Engine::Component* {
            T* added = go.AddComponent<T>();
            if (!added || added->IsDestroyed()) return nullptr;
            if (afterCreate) afterCreate(*added);
            return added;
        };
        return Register(name, std::move(e));
    }
    // Removes the entry (tests restoring the table).
    static void Unregister(const std::string& name);
    // The entry for `name`, or null. Valid until the next Register or
    // Unregister of that name.
    static const Entry* Find(const std::string& name);

    // Creates an active object named `name` with the registered components.
    // Null, creating nothing, when no entry is registered; null (with the
    // object destroyed and an error logged) when the entry's Create fails.
    static Engine::GameObject* CreateObject(const std::string& name);
    // Runs every entry's OnPageUnloaded, in registration order.
    static void NotifyPageUnloaded();
};

}  // namespace Kavro::Framework
