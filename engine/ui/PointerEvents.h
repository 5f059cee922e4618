#pragma once
// The pointer event data and the handler interfaces UI components implement
// to receive pointer events from the EventSystem, plus ISelectable.
//
// A component receives an event by deriving from the interface as well as
// from Component:  class Button : public Component, public IPointerClickHandler.
// The data is valid during the call only; copy what you need.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Engine {

// One pointer (a finger, or the mouse as finger Input::MouseFingerId) as the
// event system tracks it from press to release. Positions are screen pixels,
// origin bottom-left.
struct PointerEventData {
    int pointerId = -1;             // the touch's fingerId
    Vec2 position{0};               // this frame
    Vec2 delta{0};                  // moved since the previous frame
    Vec2 pressPosition{0};          // where the finger went down
    Vec2 scrollDelta{0};            // scroll events only
    WeakRef<GameObject> pointerEnter;     // the object under the pointer (top-most hit), or null
    WeakRef<GameObject> pointerPress;     // the object that took the press (down or click handler)
    WeakRef<GameObject> rawPointerPress;  // the object hit at press time
    WeakRef<GameObject> pointerDrag;      // the object with a drag handler found at press time
    bool dragging = false;          // a drag has begun (moved the threshold away)
    bool eligibleForClick = false;  // still a click if released over pointerPress
    int clickCount = 0;             // 1, 2 for a quick second press of the same object...
    double clickTime = 0;           // frame clock of the last press, seconds
};

// Handlers, one per event. The event system calls them on active, enabled
// components only.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& eventData) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& eventData) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& eventData) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& eventData) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& eventData) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(const PointerEventData& eventData) = 0;
};

// A control that becomes the event system's selected element when pressed
// (sliders, toggles, dropdowns). Nothing else is ever selected.
class ISelectable {
public:
    virtual ~ISelectable() = default;
    // A non-interactable control is not selected (CanvasGroup::IsInteractable
    // is checked as well).
    virtual bool IsInteractable() const { return true; }
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
};

}  // namespace Engine
