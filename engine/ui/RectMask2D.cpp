/*
 * Registers the rectangle mask as a component that lists no fields.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/reflect/ComponentRegistry.h"

namespace Engine {

ENGINE_COMPONENT(RectMask2D) {}

}  // namespace Engine
