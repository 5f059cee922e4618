/*
 * Overrides the leave animation with nothing, keeping the shared intro and idle handling.
 */
#include "app/CAMainHologram.h"

#include "engine/reflect/ComponentRegistry.h"

namespace Lumivarra {

void CAMainHologram::PlayButtonTouchedAnimation() {}

ENGINE_COMPONENT(CAMainHologram) { t.Base<CAMainButtonInterface>(); }

}  // namespace Lumivarra
