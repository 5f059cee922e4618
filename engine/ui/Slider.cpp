/*
 * Turns presses and drags into a value, and the value into anchor positions. A pointer position
 * goes through FollowPointer, which makes it a fraction of the handle area, then through
 * SetNormalizedValue and SetValue into Set, where the value is clamped, stored, shown and
 * announced. The visuals are derived from the stored value, so they can be refreshed at any time.
 * grabOffset_ is the state that links a press to the drags after it.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

int Slider::Axis() const {
    return direction == Direction::BottomToTop || direction == Direction::TopToBottom ? 1 : 0;
}

bool Slider::Reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

// The early return avoids dividing by zero. A range with maxValue below minValue still works: from
// 10 to 0, the value 2 gives (2 - 10) / (0 - 10) = 0.8.
float Slider::NormalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float fraction) { SetValue(minValue + (maxValue - minValue) * std::clamp(fraction, 0.0f, 1.0f)); }

void Slider::SetValue(float newValue) { Set(newValue, true); }

void Slider::SetValueWithoutNotify(float newValue) { Set(newValue, false); }

void Slider::Set(float newValue, bool notify) {
    // std::clamp requires its lower bound not to exceed the upper one, so the bounds are sorted
    // first for ranges that run downwards.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    const float clamped = std::clamp(newValue, lo, hi);
    // Compared after clamping: pushing further past an end that is already reached does not notify
    // again.
    const bool changed = clamped != value;
    value = clamped;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(CallArg::Float(value));
}

// Brings a value from scene data into the range without calling onValueChanged.
void Slider::Start() { Set(value, false); }

void Slider::OnEnable() { UpdateVisuals(); }

void Slider::UpdateVisuals() {
    const int axis = Axis();
    const float t = NormalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        Vec2 lo(0.0f), hi(1.0f);
        // A reversed fill grows from the far end: at t = 0.25 it spans anchors 0.75 to 1.
        if (Reversed()) lo[axis] = 1.0f - t;
        else hi[axis] = t;
        fill->SetAnchorMin(lo);
        fill->SetAnchorMax(hi);
    }
    if (RectTransform* handle = handleRect.Get()) {
        // Starts from the current anchors so that the handle's placement across the axis is kept.
        Vec2 lo = handle->anchorMin, hi = handle->anchorMax;
        const float at = Reversed() ? 1.0f - t : t;
        lo[axis] = hi[axis] = at;
        handle->SetAnchorMin(lo);
        handle->SetAnchorMax(hi);
    }
}

RectTransform* Slider::HandleArea() const {
    if (RectTransform* handle = handleRect.Get())
        if (RectTransform* area = handle->ParentRect()) return area;
    return GetGameObject()->GetComponent<RectTransform>();
}

void Slider::OnPointerDown(const PointerEventData& eventData) {
    if (!interactable) return;
    grabOffset_ = 0.0f;
    RectTransform* handle = handleRect.Get();
    Vec2 local;
    if (handle && RectTransform::RectangleContainsScreenPoint(handle, eventData.position) &&
        RectTransform::ScreenPointToLocalPointInRectangle(handle, eventData.position, local)) {
        // Grabbed by the handle: it stays under the finger where it was taken.
        grabOffset_ = local[Axis()] - handle->GetRect().Center()[Axis()];
        // The value is left alone here, so taking hold of the handle does not make it jump.
        return;
    }
    FollowPointer(eventData.position);
}

void Slider::OnBeginDrag(const PointerEventData&) {}

void Slider::OnDrag(const PointerEventData& eventData) {
    if (!interactable) return;
    FollowPointer(eventData.position);
}

void Slider::FollowPointer(Vec2 screenPoint) {
    RectTransform* area = HandleArea();
    Vec2 local;
    if (!area || !RectTransform::ScreenPointToLocalPointInRectangle(area, screenPoint, local)) return;
    const int axis = Axis();
    const Rect r = area->GetRect();
    const float start = axis == 0 ? r.x : r.y;
    const float length = axis == 0 ? r.width : r.height;
    if (length <= 0.0f) return;
    // With an area from -100 to 100, a finger at 60 and a grab offset of 10, t is (60 - 10 + 100)
    // / 200 = 0.75; a reversed slider then uses 0.25.
    float t = std::clamp((local[axis] - grabOffset_ - start) / length, 0.0f, 1.0f);
    if (Reversed()) t = 1.0f - t;
    SetNormalizedValue(t);
}

ENGINE_COMPONENT(Slider) {
    t.Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("value", &Slider::value)
        .Enum("direction", &Slider::direction,
              {{"LeftToRight", Slider::Direction::LeftToRight},
               {"RightToLeft", Slider::Direction::RightToLeft},
               {"BottomToTop", Slider::Direction::BottomToTop},
               {"TopToBottom", Slider::Direction::TopToBottom}})
        .Field("interactable", &Slider::interactable)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Method("SetValue", &Slider::SetValue);
}

}  // namespace Engine
