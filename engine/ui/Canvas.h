#pragma once
// Canvas: the root of a screen-space overlay interface, with the scaling of
// the design resolution to the screen built in, and the draw list its
// graphics are drawn and hit-tested from.
//
// Scaling: the canvas measures `referenceResolution` (1920 x 1080) canvas
// units at the reference screen; ScaleFactor() is screen pixels per canvas
// unit. The default mode, Expand, takes the smaller of the width and height
// ratios, so the whole 16:9 design area is always visible: at 4:3
// (1440 x 1080) the factor is 0.75 and the canvas is 1920 x 1440 units
// (extra room above and below), at 21:9 (2520 x 1080) it is 1 and the
// canvas is 2520 x 1080 units (extra room at the sides). Anchored content
// keeps to its edges; centred content stays whole. MatchWidthOrHeight blends
// the two ratios in log space by matchWidthOrHeight (0 width, 1 height), and
// Shrink takes the larger ratio (the design area then fills the screen and
// may be cropped).
//
// Draw order: canvases by sortingOrder (lower first; equal orders keep
// hierarchy order), and inside a canvas its objects depth-first in sibling
// order, so later siblings draw on top. Hit tests walk the same list from
// the end. A canvas below another canvas is not a root: its objects belong
// to the root canvas's list, its own sortingOrder and scaling are ignored.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"

namespace Engine {

class Graphic;

// How the canvas scale factor follows the screen size (see the header comment).
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

// One graphic of the draw list with what its ancestors impose on it.
struct CanvasItem {
    Graphic* graphic = nullptr;   // valid for the current frame
    float alpha = 1.0f;           // product of the CanvasGroup alphas above it and on its object
    bool blocksRaycasts = true;   // false when a CanvasGroup on the way lets hits through
    bool visible = true;          // false for a Mask graphic with showMaskGraphic off (still hit)
    bool clipped = false;         // a RectMask2D or Mask above limits it to `clip`
    Rect clip;                    // screen pixels, origin bottom-left, when clipped
    float scaleFactor = 1.0f;     // screen pixels per canvas unit of its root canvas
};

// A screen-space overlay canvas (see the header comment).
class Canvas : public Component {
public:
    // Draw order among root canvases: higher draws on top.
    int sortingOrder = 0;
    // Canvas units of the design area (design pixels).
    Vec2 referenceResolution{1920.0f, 1080.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    // MatchWidthOrHeight only: 0 follows the width ratio, 1 the height ratio.
    float matchWidthOrHeight = 0.5f;

    // Screen pixels per canvas unit for the current Screen size.
    float ScaleFactor() const;
    // The same for any screen size (pixels) and settings; 1 for degenerate input.
    static float ComputeScaleFactor(Vec2 screenPixels, Vec2 reference, ScreenMatchMode mode, float match);
    // The canvas size in canvas units: screen size / ScaleFactor().
    Vec2 CanvasSize() const;
    // True when no ancestor carries a Canvas.
    bool IsRootCanvas() const;

    // Places the root canvas over the screen (pivot at its screen point,
    // scale = ScaleFactor()) and lays out every object below it.
    void UpdateLayout();
    // UpdateLayout for every active, enabled root canvas.
    static void UpdateLayouts();

    // Active, enabled root canvases in draw order. Valid for the current frame.
    static std::vector<Canvas*> RootCanvases();
    // Appends this canvas's graphics in draw order.
    void CollectItems(std::vector<CanvasItem>& out);
    // Every root canvas's graphics in draw order (lays out first).
    static std::vector<CanvasItem> CollectAllItems();

    // Lays out and draws every root canvas over the current target of
    // targetWidth x targetHeight pixels (the screen stretched onto it).
    static void RenderAll(int targetWidth, int targetHeight);

    void OnEnable() override;
};

}  // namespace Engine
