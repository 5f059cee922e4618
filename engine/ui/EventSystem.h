#pragma once
// EventSystem: the engine-wide service that turns this frame's touches into
// pointer events on UI elements, and answers "is finger N over the
// interface" and "which control is selected".
//
// It runs once per frame right after input sampling and before any update
// (UIInit installs Process as an input system), so the answers are ready
// when game code reads touches.
//
// Delivery (every touch of Input::Touches(), the mouse as finger 1000):
// - Hits: the top-most active raycast-target graphic under the point
//   (reverse draw order, inside any clipping mask, not below a CanvasGroup
//   that blocks no raycasts). Alpha does not matter.
// - Enter / exit: when the hit object changes, exit goes to the objects of
//   the old hit's parent chain that the new one does not share (deepest
//   first), then enter to the new chain's objects that the old one did not
//   have (deepest first). A finger that lands gets enter BEFORE down; a
//   finger that lifts gets up (and click), then exit.
// - Down, click, up, drags and scroll go to the nearest object, on the hit
//   or its parents, with a component implementing the handler; every
//   implementing component of that object is called, in component order.
// - Down: the selection changes first (see below), then down is delivered;
//   the object that took it (or, failing that, the nearest click handler)
//   becomes pointerPress. The nearest drag handler becomes pointerDrag.
// - Up goes to pointerPress even if the finger slid off; click follows only
//   when the finger lifts over the object that would take a click there and
//   that is pointerPress. A canceled touch gets up, end-drag and exit, no click.
// - Drag: begins once the finger is DragThresholdPixels (10) from where it
//   went down: begin-drag, then drag in that frame and every frame it moves,
//   end-drag on lift. If the pressed object is not the dragged one, it gets
//   up when the drag begins and no click (a button inside a scroll view).
// - Selection: only ISelectable components are ever selected. On every
//   pointer down, before down is delivered, the nearest interactable
//   ISelectable on the hit or its parents becomes selected (null when there
//   is none, which clears the selection).
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/PointerEvents.h"

namespace Engine {

class GameObject;
class Graphic;

// Static service (see the header comment). Main thread only.
class EventSystem {
public:
    static constexpr float DragThresholdPixels = 10.0f;
    // A second press of the same object within this many seconds counts up clickCount.
    static constexpr double MultiClickSeconds = 0.3;

    // One step: lays out the canvases, then processes Input::Touches().
    static void Process();

    // Whether the touch with this finger id, among this frame's touches
    // (including those that began or ended this frame), is over an active
    // raycast-target graphic. Computed by Process.
    static bool IsPointerOverGameObject(int fingerId);
    // The same for any of this frame's touches.
    static bool IsPointerOverAnyGameObject();

    // The selected control's object, or null (see the header comment).
    static GameObject* CurrentSelected();
    // Selects an object (null clears); OnDeselect / OnSelect run on the
    // ISelectable components of the old and new objects.
    static void SetSelected(GameObject* object);

    // Every hittable graphic under a screen point (pixels, origin
    // bottom-left), top-most first. Pointers are valid for the current frame.
    static std::vector<Graphic*> RaycastAll(Vec2 screenPoint);
    // The object of the top-most one, or null.
    static GameObject* RaycastTop(Vec2 screenPoint);

    // Delivers a scroll (e.g. a mouse wheel, delta in lines) at a screen point now.
    static void Scroll(Vec2 screenPoint, Vec2 scrollDelta);

    // The tracked state of a finger that is down, or null.
    static const PointerEventData* GetPointer(int fingerId);

    // Forgets every pointer, hover and the selection without sending events
    // (tests, or after the whole scene was replaced).
    static void Reset();
};

}  // namespace Engine
