#pragma once
// ScrollRect: a scroll view. A finger dragged over it (or over anything
// inside it that passes its drag events on) moves its content rectangle
// inside its viewport; released, the content glides on with inertia and
// springs back when it was pulled past an end (elastic ends).
//
// Structure, as scene data builds it:
//   ScrollView (ScrollRect)
//     Viewport (RectTransform + RectMask2D or Mask: clips what scrolls out)
//       Content (RectTransform, taller than the viewport, its items below it)
// The content is a child of the viewport; positions and speeds are canvas
// units of the viewport's space. Without a viewport the scroll view's own
// rectangle is the view.
//
// Events: begin-drag, drag, end-drag and scroll come from the EventSystem
// (the nearest handler on the hit or its parents) or are passed on by a
// child that takes drags itself (a list item deciding between scrolling and
// being pulled out). A press stops the gliding content. The scroll view is
// not a selectable control: it never becomes the EventSystem's selection.
//
// Motion per frame (LateUpdate, frame clock):
// - dragging: the content follows the finger from where the drag began; past
//   an end (Elastic) it moves less and less the further it is pulled;
//   velocity tracks the content's speed;
// - released: Elastic ends spring back within about `elasticity` seconds
//   (critically damped); otherwise, with inertia, the velocity decays by
//   `decelerationRate` per second and stops below 1 unit/s; Clamped keeps the
//   content inside at all times.
// A wheel (scroll event) moves the content by scrollDelta x scrollSensitivity
// and keeps it inside the ends.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/PointerEvents.h"

namespace Engine {

class RectTransform;

// A vertical and/or horizontal scroll view (see the header comment).
class ScrollRect : public Component,
                   public IPointerDownHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    // ----- scene data -----
    WeakRef<RectTransform> content;   // the rectangle that moves
    WeakRef<RectTransform> viewport;  // the visible window (null: this object's rectangle)
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;         // seconds the spring-back takes, roughly
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the velocity left after one second
    float scrollSensitivity = 60.0f;  // canvas units per wheel line

    // ----- run time -----
    // Canvas units per second.
    Vec2 GetVelocity() const { return velocity_; }
    void SetVelocity(Vec2 v) { velocity_ = v; }
    // Stops the gliding (not a drag in progress).
    void StopMovement() { velocity_ = Vec2(0.0f); }
    bool IsDragging() const { return dragging_; }

    // 0 = the content's bottom end shown, 1 = its top end (vertical); 0 =
    // left end, 1 = right end (horizontal). 0 when the content fits.
    float GetVerticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float value);
    float GetHorizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float value);

    // How far the content lies outside the ends (viewport units): the move
    // that would bring it back in. Zero when it is inside.
    Vec2 OutOfBounds();

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnBeginDrag(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;
    void OnEndDrag(const PointerEventData& eventData) override;
    void OnScroll(const PointerEventData& eventData) override;

    void LateUpdate() override;
    void OnDisable() override;

private:
    RectTransform* View() const;
    // The view and content rectangles in the viewport's local space.
    Rect ViewBounds() const;
    Rect ContentBounds() const;
    // The move that brings the content, shifted by `delta`, back inside.
    Vec2 CalculateOffset(Vec2 delta) const;
    Vec2 ContentPosition() const;
    void SetContentPosition(Vec2 position);
    bool CursorInView(const PointerEventData& eventData, Vec2& local) const;
    // One axis of the view and the content (viewport space): start and size.
    struct AxisSpan {
        float viewMin, viewSize, contentMin, contentSize;
    };
    AxisSpan Span(int axis) const;
    float NormalizedPosition(int axis);
    void SetNormalizedPosition(float value, int axis);

    Vec2 velocity_{0.0f};
    bool dragging_ = false;
    int dragPointer_ = -1;
    Vec2 pointerStartLocal_{0.0f};
    Vec2 contentStartPosition_{0.0f};
    Vec2 previousPosition_{0.0f};
    bool hasPrevious_ = false;
};

}  // namespace Engine
