/*
 * Accepts a touch wherever it lands unless DisableTouch is set, consulting neither hit shapes nor
 * the interface gate.
 */
#include "input/TouchGrabber.h"

#include "engine/reflect/ComponentRegistry.h"

namespace Kavro::Framework {

bool TouchGrabber::TouchBegan(MyTouch) { return !DisableTouch; }

ENGINE_COMPONENT(TouchGrabber) { t.Base<TouchObject2D>(); }

}  // namespace Kavro::Framework
