#include "app/AppSetup.h"

#include "app/Constants.h"
#include "engine/core/Layers.h"
#include "engine/platform/Platform.h"

namespace Lumivarra {
namespace {
bool g_installed = false;
}  // namespace

void AppSetup::Install() {
    if (g_installed) return;
    g_installed = true;
    // The data folder is <per-user data>/Kavro/Lumivarra/.
    Engine::Platform::SetProduct("Kavro", Constants::Product_Name);
    // Layers the scenes name: objects a layer move leaves alone, the
    // backdrop, and the bodies of the solar system.
    Engine::Layers::Define("NoChange", 8);
    Engine::Layers::Define("Background", 9);
    Engine::Layers::Define("Planets", 10);
}

namespace {
[[maybe_unused]] const bool g_registrar = (AppSetup::Install(), true);
}  // namespace

}  // namespace Lumivarra
