/*
 * Keeps a table from names to creation and page-unload hooks and builds scene objects from it.
 * Register fills the table, CreateObject looks a name up and runs its Create hook on a new object,
 * and NotifyPageUnloaded runs the unload hooks in table order. Hooks are copied out before they
 * run, so one that changes the table does not disturb the call in progress.
 */
#include "framework/ManagerFactories.h"

#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace Kavro::Framework {
namespace {

// Registration order is kept so that NotifyPageUnloaded is deterministic.
std::vector<std::pair<std::string, ManagerFactories::Entry>>& Table() {
    static std::vector<std::pair<std::string, ManagerFactories::Entry>> table;
    return table;
}

}  // namespace

bool ManagerFactories::Register(const std::string& name, Entry entry) {
    for (auto& [n, e] : Table()) {
        if (n == name) {
            // Replacing in place keeps the entry's position, and so its turn in
            // NotifyPageUnloaded.
            e = std::move(entry);
            return true;
        }
    }
    Table().emplace_back(name, std::move(entry));
    return true;
}

void ManagerFactories::Unregister(const std::string& name) {
    auto& t = Table();
    for (auto it = t.begin(); it != t.end(); ++it) {
        if (it->first == name) {
            t.erase(it);
            return;
        }
    }
}

// The pointer aims into the vector, so a later Register or Unregister can invalidate it.
const ManagerFactories::Entry* ManagerFactories::Find(const std::string& name) {
    for (auto& [n, e] : Table())
        if (n == name) return &e;
    return nullptr;
}

Engine::GameObject* ManagerFactories::CreateObject(const std::string& name) {
    const Entry* entry = Find(name);
    if (!entry || !entry->Create) return nullptr;
    // Copy: the creation hooks may register entries.
    auto create = entry->Create;
    Engine::GameObject* go = Engine::World::Get().CreateObject(name);
    Engine::WeakRef<Engine::GameObject> alive(go);
    Engine::Component* made = create(*go);
    if (!made || made->IsDestroyed()) {
        // The hook may have destroyed the object itself, so it is removed here only if it still
        // exists.
        if (alive) Engine::World::Get().DestroyImmediate(go);
        Engine::Log::Error("ManagerFactories: creating '" + name + "' failed");
        return nullptr;
    }
    return alive.Get();
}

void ManagerFactories::NotifyPageUnloaded() {
    std::vector<std::function<void()>> hooks;
    for (auto& [n, e] : Table())
        if (e.OnPageUnloaded) hooks.push_back(e.OnPageUnloaded);
    for (auto& hook : hooks) hook();
}

}  // namespace Kavro::Framework
