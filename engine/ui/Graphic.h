#pragma once
// Graphic: the base of every drawn UI element (Image, Text): its colour,
// whether it takes pointer hits, and the draw call its canvas makes.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

class Canvas;
class Material;
class RectTransform;

// What the canvas passes to a graphic when it draws it.
struct GraphicDrawContext {
    float alpha = 1.0f;        // CanvasGroup alpha to multiply the colour's alpha by
    float rasterScale = 1.0f;  // target pixels per canvas unit (for crisp text)
};

// A drawn UI element. It needs a RectTransform on its object; without one
// it draws nothing and takes no hits.
class Graphic : public Component {
public:
    // Straight-alpha colour; multiplies the sprite or glyphs. Alpha 0 is
    // invisible but still takes hits when raycastTarget is on.
    Color color = Color::White();
    // Whether pointer hits (EventSystem raycasts) stop at this graphic.
    bool raycastTarget = true;
    // Optional: its colour multiplies `color`, its main texture stands in
    // for a missing sprite, and the Additive kind draws additively. Shared.
    std::shared_ptr<Material> material;

    const Color& GetColor() const { return color; }
    void SetColor(const Color& c) { color = c; }

    // The RectTransform on this object, or null.
    RectTransform* GetRectTransform() const;
    // The root canvas drawing this graphic, or null.
    Canvas* GetCanvas() const;

    // Whether a screen point (pixels, origin bottom-left) hits this graphic's
    // rectangle. Ignores raycastTarget and activity (the raycaster checks them).
    virtual bool HitTest(Vec2 screenPoint);

    // Draws with the renderer's current 2D camera in screen pixels.
    virtual void Draw(const GraphicDrawContext& context) = 0;

protected:
    // color x material colour, alpha also x context alpha.
    Color EffectiveColor(float alpha) const;
};

}  // namespace Engine
