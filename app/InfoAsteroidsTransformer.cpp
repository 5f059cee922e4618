/*
 * Supplies the asteroid belt's layout values to the shared transformer.
 */
#include "app/InfoAsteroidsTransformer.h"

#include "engine/core/Transform.h"
#include "engine/reflect/ComponentRegistry.h"

namespace Lumivarra {

void InfoAsteroidsTransformer::SetLayouts() {
    // Read from the transform, so this must run before the first layout change moves the model;
    // the base Start calls it.
    NormalPlanetPosition = GetTransform()->GetPosition();
    SmallPlanetPosition = Engine::Vec3(51.74f, 1.0f, -50.0f);
    BigPlanetPosition = Engine::Vec3(-0.7f, -1.55f, -5.0f);
    NormalPlanetScale = 1.1f;
    SmallPlanetScale = 0.88f;
    BigPlanetScale = 5.0f;
}

ENGINE_COMPONENT(InfoAsteroidsTransformer) { t.Base<InfoPlanetTransformer>(); }

}  // namespace Lumivarra
