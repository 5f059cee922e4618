/*
 * Registers the framework's three manager types during static initialization, then creates the
 * managers in Awake. The order comes from kOrder, not from registration, so a manager's creation
 * hook can find those listed before it, provided they are registered, but not those listed after
 * it.
 */
#include "framework/InitManager.h"

#include "engine/core/World.h"
#include "engine/reflect/ComponentRegistry.h"
#include "framework/DLog.h"
#include "framework/EventManager.h"
#include "framework/JSONSerializer.h"
#include "framework/KavroConstants.h"
#include "framework/ManagerFactories.h"
#include "framework/SceneManager.h"

namespace Kavro::Framework {
namespace {

// The framework's own managers; the other layers register theirs.
const bool g_frameworkManagers = ManagerFactories::RegisterType<SceneManager>(KavroConstants::SceneManagerName) &&
                                 ManagerFactories::RegisterType<EventManager>(KavroConstants::EventManagerName) &&
                                 ManagerFactories::RegisterType<JSONSerializer>(KavroConstants::JsonManagerName);

// The fixed creation order.
constexpr const char* kOrder[] = {
    KavroConstants::SceneManagerName,        KavroConstants::SoundManagerName, KavroConstants::UIManagerName,
    KavroConstants::LocalizationManagerName, KavroConstants::EventManagerName, KavroConstants::JsonManagerName,
    KavroConstants::InputManagerName,
};

}  // namespace

InitManager::InitManager() = default;
// Defined here, where DLog is a complete type, because destroying the unique_ptr needs more than
// the header's forward declaration.
InitManager::~InitManager() = default;

void InitManager::Awake() {
    KavroBehaviour::Awake();
    (void)g_frameworkManagers;
    // Built before the loop so that the log object already exists while the managers' creation
    // hooks run.
    log_ = std::make_unique<DLog>();
    for (const char* name : kOrder) {
        const ManagerFactories::Entry* entry = ManagerFactories::Find(name);
        if (!entry) continue;
        // An entry without an Exists check is created unconditionally; with one, a manager already
        // placed in a scene is kept and not doubled.
        if (entry->Exists && entry->Exists()) continue;
        ManagerFactories::CreateObject(name);
    }
    if (GetGameObject() && !GetGameObject()->IsDestroyed()) Engine::World::Get().DontDestroyOnLoad(GetGameObject());
}

ENGINE_COMPONENT(InitManager) { t.Base<KavroBehaviour>(); }

}  // namespace Kavro::Framework
