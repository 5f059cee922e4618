#pragma once
// TouchGrabber: a catch-all receiver. It accepts every touch wherever it
// lands (no hit test) unless DisableTouch is set; placed with a high priority
// and swallowsTouch, it keeps every touch from the receivers below it.
#include "input/TouchObject2D.h"

namespace Kavro::Framework {

// Accepts every touch (see the header comment).
class TouchGrabber : public TouchObject2D {
public:
    bool TouchBegan(MyTouch t) override;
};

}  // namespace Kavro::Framework
