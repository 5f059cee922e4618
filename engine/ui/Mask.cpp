/*
 * Registers the mask component and its showMaskGraphic field by name.
 */
#include "engine/ui/Mask.h"

#include "engine/reflect/ComponentRegistry.h"

namespace Engine {

ENGINE_COMPONENT(Mask) { t.Field("showMaskGraphic", &Mask::showMaskGraphic); }

}  // namespace Engine
