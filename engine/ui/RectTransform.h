#pragma once
// RectTransform: the layout rectangle of a user-interface object, placed by
// anchors inside its parent's rectangle.
//
// Units: the rectangle, anchoredPosition and sizeDelta are canvas units
// (design pixels, 1920 x 1080 reference) in the object's local space. In an
// overlay canvas the world space of UI objects is SCREEN PIXELS, origin
// bottom-left, y up: Transform::GetPosition of a UI object is its pivot on
// the screen, and game code may move UI objects by setting world positions.
//
// The Transform is the source of truth for the position: the local x and y
// are always (anchor reference point + anchoredPosition), where the anchor
// reference point is the spot inside the parent rectangle that anchors and
// pivot select. A change made through the Transform (SetPosition,
// SetLocalPosition, SetParent keeping the world position) changes
// anchoredPosition; a change of the parent's rectangle (a resize, a new
// screen size) moves the object so that anchoredPosition stays. The setters
// below apply at once to the object and its descendants; direct writes to
// the public fields, and reparenting that keeps the local position, take
// effect at the next layout pass (every frame before input and before
// drawing) or at the next call of any method of this class.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"

namespace Engine {

class Canvas;
class GameObject;

// The anchors, pivot, position and size of a UI object (see the header comment).
class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    // ----- authored fields (canvas units; 0..1 fractions for anchors and pivot) -----
    // Corners of the anchor rectangle as fractions of the parent rectangle.
    // Equal anchors pin a point; different anchors stretch with the parent.
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    // The pivot's offset from the anchor reference point.
    Vec2 anchoredPosition{0.0f, 0.0f};
    // The size added to the anchor rectangle's size (the size itself for point anchors).
    Vec2 sizeDelta{100.0f, 100.0f};
    // The point of this rectangle the object turns and scales about, and its
    // origin: (0, 0) bottom-left, (1, 1) top-right.
    Vec2 pivot{0.5f, 0.5f};

    // ----- position and size -----
    Vec2 GetAnchoredPosition();
    void SetAnchoredPosition(Vec2 position);
    Vec2 GetSizeDelta() const { return sizeDelta; }
    void SetSizeDelta(Vec2 size);
    void SetAnchorMin(Vec2 anchor);
    void SetAnchorMax(Vec2 anchor);
    // Keeps anchoredPosition (so the rectangle moves about its new pivot).
    void SetPivot(Vec2 newPivot);
    // Sets the width (Horizontal) or height (Vertical) in canvas units,
    // whatever the anchors, by changing sizeDelta; the pivot stays put.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Offsets of the lower-left and upper-right corners from their anchors.
    Vec2 GetOffsetMin();
    Vec2 GetOffsetMax();
    void SetOffsetMin(Vec2 offset);
    void SetOffsetMax(Vec2 offset);

    // The rectangle in local space (canvas units): origin at the pivot, so
    // x = -pivot.x * width. For a root canvas, the whole canvas.
    Rect GetRect() const;
    Vec2 GetSize() const;

    // The four corners through the object's full transform: bottom-left,
    // top-left, top-right, bottom-right. Screen pixels in an overlay canvas.
    void GetWorldCorners(Vec3 corners[4]);
    // The screen-pixel box around the world corners.
    Rect GetScreenRect();

    // True when the screen point (pixels, origin bottom-left) lies inside the
    // rectangle as drawn (rotation and scale included, edges included).
    // False for a null rect.
    static bool RectangleContainsScreenPoint(RectTransform* rect, Vec2 screenPoint);
    // The screen point in the rectangle's local space (canvas units, origin
    // at the pivot). False when the object is flattened (zero scale).
    static bool ScreenPointToLocalPointInRectangle(RectTransform* rect, Vec2 screenPoint, Vec2& localPoint);

    // ----- layout -----
    // Brings this object and its descendants in line with their parents now.
    void ApplyLayout();
    // The RectTransform of the parent object, or null.
    RectTransform* ParentRect() const;
    // The root canvas this object is drawn by (the canvas on it or its
    // nearest ancestor canvas without a canvas above it), or null.
    Canvas* RootCanvas() const;

    void OnEnable() override;

private:
    // Brings this object alone in line with its parent (see the header comment).
    void Sync();
    // Syncs the ancestors from the top down, then this object.
    void SyncChain();
    static void SyncSubtree(GameObject* go);
    // The pivot position for anchoredPosition = 0, in the parent's local space.
    Vec2 AnchorReference() const;
    // The parent rectangle (a zero rect at the origin without a parent RectTransform).
    Rect ParentRectValue() const;

    // What the layout looks up on the hierarchy, kept while the world's
    // structure stays the same.
    void RefreshLookups() const;
    mutable uint64_t lookupVersion_ = ~uint64_t{0};
    mutable RectTransform* parentRect_ = nullptr;
    mutable Canvas* ownRootCanvas_ = nullptr;  // a root canvas on this object
    mutable Canvas* rootCanvas_ = nullptr;     // the topmost canvas above or on it
    bool synced_ = false;
    Vec2 lastLocal_{0};
    Vec2 lastReference_{0};
    Vec2 lastAnchored_{0};
};

}  // namespace Engine
