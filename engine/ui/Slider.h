#pragma once
// Slider: a UI control with a value between minValue and maxValue that a
// finger sets by pressing on its track or dragging its handle.
//
// - The handle moves inside the handle area: the parent rectangle of
//   handleRect (the slider's own rectangle when there is no handle). A press
//   on the track moves the handle under the finger; a press on the handle
//   keeps the handle where it is under the finger while it is dragged.
// - The fill (fillRect) stretches from the start of its parent rectangle to
//   the value; the handle's anchors pin it at the value along the axis.
// - Every change of the value (by a finger or by SetValue) calls
//   onValueChanged with the new value: its targets marked "dynamic" receive
//   it, e.g. "onValueChanged": [{"target": "Earth", "method": "ChangePeriod",
//   "dynamic": true}, ...], so one slider can drive several receivers.
//   SetValueWithoutNotify changes the value and the look, nothing else.
// - The slider is selectable while interactable: pressing it makes it the
//   event system's selected element, until a press anywhere else.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/reflect/Callback.h"
#include "engine/ui/PointerEvents.h"

namespace Engine {

class RectTransform;

// A draggable value control (see the header comment).
class Slider : public Component,
               public IPointerDownHandler,
               public IBeginDragHandler,
               public IDragHandler,
               public ISelectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    // ----- scene data -----
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float value = 0.0f;
    Direction direction = Direction::LeftToRight;
    bool interactable = true;
    WeakRef<RectTransform> fillRect;
    WeakRef<RectTransform> handleRect;
    Callback onValueChanged;

    float GetValue() const { return value; }
    // The value clamped to the range; onValueChanged runs when it changed.
    void SetValue(float newValue);
    void SetValueWithoutNotify(float newValue);
    // The value as a fraction of the range, 0..1 (0 for an empty range).
    float NormalizedValue() const;
    void SetNormalizedValue(float fraction);

    // Places fill and handle for the current value.
    void UpdateVisuals();

    void Start() override;
    void OnEnable() override;
    void OnPointerDown(const PointerEventData& eventData) override;
    void OnBeginDrag(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;
    bool IsInteractable() const override { return interactable; }

private:
    void Set(float newValue, bool notify);
    // Moves the value to the finger (kept off by grabOffset_ along the axis).
    void FollowPointer(Vec2 screenPoint);
    RectTransform* HandleArea() const;
    int Axis() const;
    bool Reversed() const;
    float grabOffset_ = 0.0f;  // the finger's distance from the handle centre along the axis, canvas units
};

}  // namespace Engine
