#pragma once
// Image: a UI graphic showing a sprite (or a plain colour) over its
// rectangle, stretched, 9-sliced or partly filled.
#include <memory>

#include "engine/render/RenderTypes.h"
#include "engine/ui/Graphic.h"

namespace Engine {

struct Sprite;

// A sprite in a UI rectangle. Without a sprite it is a white rectangle
// tinted by `color`. Fill origins are listed with FillMethod in RenderTypes.h.
class Image : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;  // shared; null = white
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1.0f;     // 0..1 of the length or sweep shown (Filled)
    bool fillClockwise = true;   // radial methods
    bool preserveAspect = false; // Simple and Filled: fit the sprite's aspect, centred
    // Sliced: divides the size of the borders on screen. At 1, a border
    // pixel of a sprite with 100 pixels per unit is one canvas unit.
    float pixelsPerUnitMultiplier = 1.0f;

    float GetFillAmount() const { return fillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);
    // Sizes the rectangle to the sprite's pixel size (at 100 pixels per unit).
    void SetNativeSize();

    void Draw(const GraphicDrawContext& context) override;
};

}  // namespace Engine
