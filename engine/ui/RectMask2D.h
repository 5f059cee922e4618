#pragma once
// RectMask2D: clips the descendants of its object to its rectangle.
#include "engine/core/Component.h"

namespace Engine {

// Clips drawing and pointer hits of everything below its object (not the
// object's own graphic) to the object's rectangle on screen, using the
// renderer's clip rectangle (an axis-aligned box: rotation is ignored).
// Nested masks clip to the intersection. A scroll view puts its content
// under a viewport carrying this, moves the content's anchoredPosition while
// dragged, and lets the mask hide what scrolls out.
class RectMask2D : public Component {
public:
};

}  // namespace Engine
