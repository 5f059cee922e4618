#pragma once
// Mask: clips the descendants of its object to its graphic's rectangle.
#include "engine/core/Component.h"

namespace Engine {

// Clips like RectMask2D (to the rectangle, not the sprite's shape), and can
// hide its own graphic while still clipping and taking hits.
class Mask : public Component {
public:
    // Whether the graphic on the mask's object is drawn.
    bool showMaskGraphic = true;
    bool GetShowMaskGraphic() const { return showMaskGraphic; }
    void SetShowMaskGraphic(bool show) { showMaskGraphic = show; }
};

}  // namespace Engine
