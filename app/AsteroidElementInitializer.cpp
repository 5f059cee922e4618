/*
 * Extends the base class's disabling for a belt made of many rocks: the listed renderers go dark
 * and the listed motion components are switched off.
 */
#include "app/AsteroidElementInitializer.h"

#include "app/ObjectRotationAndMovement.h"
#include "engine/render/MeshRenderer.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/Material.h"

namespace Lumivarra {

void AsteroidElementInitializer::DisableElement() {
    MenuElementInitializer::DisableElement();
    // With no DarkMaterial set the rocks keep their own material, but the loop below still stops
    // them.
    for (auto& ref : Renders)
        if (Engine::MeshRenderer* r = ref.Get(); r && DarkMaterial) r->SetSharedMaterial(DarkMaterial);
    for (auto& ref : Rotations)
        if (ObjectRotationAndMovement* m = ref.Get()) m->SetEnabled(false);
}

ENGINE_COMPONENT(AsteroidElementInitializer) {
    t.Base<MenuElementInitializer>()
        .Field("Renders", &AsteroidElementInitializer::Renders)
        .Field("Rotations", &AsteroidElementInitializer::Rotations);
}

}  // namespace Lumivarra
