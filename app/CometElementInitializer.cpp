/*
 * Extends the base class's disabling step by giving two particle systems dark start colours taken
 * from the component's fields.
 */
#include "app/CometElementInitializer.h"

#include "engine/render/ParticleSystem.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/Material.h"

namespace Lumivarra {

void CometElementInitializer::DisableElement() {
    MenuElementInitializer::DisableElement();
    // Each reference is checked on its own, so a comet with only one system set still has that one
    // darkened.
    if (Engine::ParticleSystem* p = P1.Get()) p->SetStartColor(DarkColor1);
    if (Engine::ParticleSystem* p = P2.Get()) p->SetStartColor(DarkColor2);
}

ENGINE_COMPONENT(CometElementInitializer) {
    t.Base<MenuElementInitializer>()
        .Field("P1", &CometElementInitializer::P1)
        .Field("P2", &CometElementInitializer::P2)
        .Field("DarkColor1", &CometElementInitializer::DarkColor1)
        .Field("DarkColor2", &CometElementInitializer::DarkColor2);
}

}  // namespace Lumivarra
