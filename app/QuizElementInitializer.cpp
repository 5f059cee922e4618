/*
 * Extends the base class's locking of a menu element by swapping the material of the listed
 * sprites; without a DarkMaterial they keep the one they have.
 */
#include "app/QuizElementInitializer.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/Material.h"

namespace Lumivarra {

void QuizElementInitializer::DisableElement() {
    MenuElementInitializer::DisableElement();
    for (auto& ref : Renders)
        if (Engine::SpriteRenderer* r = ref.Get(); r && DarkMaterial) r->SetSharedMaterial(DarkMaterial);
}

ENGINE_COMPONENT(QuizElementInitializer) {
    t.Base<MenuElementInitializer>().Field("Renders", &QuizElementInitializer::Renders);
}

}  // namespace Lumivarra
