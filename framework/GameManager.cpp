/*
 * Registers GameManager as a component without exposing its flag to scene data.
 */
#include "framework/GameManager.h"

#include "engine/reflect/ComponentRegistry.h"

namespace Kavro::Framework {

ENGINE_COMPONENT(GameManager) { t.Base<KavroBehaviour>(); }

}  // namespace Kavro::Framework
