#include "framework/Singleton.h"

#include "engine/core/RuntimeResets.h"

namespace Kavro::Framework {
namespace {
// A fresh runtime has no manager instances and no "already destroyed" marks.
[[maybe_unused]] const bool g_resetRegistered =
    (Engine::RuntimeResets::Add("singletons", Engine::RuntimeResets::kManagers, [] { SingletonRuns::ForgetAll(); }), true);
}  // namespace
}  // namespace Kavro::Framework
