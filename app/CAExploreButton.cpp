/*
 * Supplies the explore button's intro as a single animation trigger.
 */
#include "app/CAExploreButton.h"

#include "engine/reflect/ComponentRegistry.h"

namespace Lumivarra {

void CAExploreButton::PlayIntroAnimation() { Trigger(TRIGGER_INTRO); }

ENGINE_COMPONENT(CAExploreButton) { t.Base<CAMainButtonInterface>(); }

}  // namespace Lumivarra
