/*
 * Supplies the Sun's layout values to the shared transformer.
 */
#include "app/InfoSunTransformer.h"

#include "engine/reflect/ComponentRegistry.h"

namespace Lumivarra {

void InfoSunTransformer::SetLayouts() {
    NormalPlanetPosition = Engine::Vec3(0.0f, 0.0f, -5.0f);
    SmallPlanetPosition = Engine::Vec3(4.0f, 0.0f, -5.0f);
    BigPlanetPosition = Engine::Vec3(-0.7f, -1.55f, -5.0f);
    // The shading layer scales by ratios to this value: Small gives 0.17 / 0.3, about 0.57, and
    // Big 0.52 / 0.3, about 1.73.
    NormalPlanetScale = 0.3f;
    SmallPlanetScale = 0.17f;
    BigPlanetScale = 0.52f;
}

ENGINE_COMPONENT(InfoSunTransformer) { t.Base<InfoPlanetTransformer>(); }

}  // namespace Lumivarra
