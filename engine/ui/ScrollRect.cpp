/*
 * Scrolls a content rectangle inside a view by changing the content's anchoredPosition. Drag and
 * wheel handlers compute a wanted position, CalculateOffset tells how far that leaves a gap at an
 * end, and SetContentPosition applies the result on the enabled axes. LateUpdate measures the
 * content's velocity during a drag, then uses it after release to coast, or springs the content
 * back. Bounds are compared in the view's local space, so the content's own scale and rotation are
 * taken into account.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {

// The stretch a pull of `overStretching` past an end shows: it grows ever
// more slowly and never reaches the view's size.
float RubberDelta(float overStretching, float viewSize) {
    // A view of no size would divide by zero below. For a pull of 100 in a view of 200, k = 1 - 1
    // / 1.275, about 0.216, and the stretch shown is about 43.
    if (viewSize <= 0.0f) return 0.0f;
    const float k = 1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f);
    return k * viewSize * (overStretching < 0.0f ? -1.0f : 1.0f);
}

// A critically damped spring from `current` towards `target` taking about
// `smoothTime` seconds; `speed` carries the velocity between frames.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    // The floor keeps omega finite when smoothTime is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * e;
    float out = target + (change + temp) * e;
    // Never past the target.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        speed = dt > 0.0f ? (out - target) / dt : 0.0f;
    }
    return out;
}

}  // namespace

// Falls back to the RectTransform on this object when no viewport is set, and may still return
// null.
RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetGameObject() ? GetGameObject()->GetComponent<RectTransform>() : nullptr;
}

Rect ScrollRect::ViewBounds() const {
    RectTransform* v = View();
    return v ? v->GetRect() : Rect();
}

Rect ScrollRect::ContentBounds() const {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (!c || !v) return Rect();
    // Pending layout changes must be applied before the corners are measured, or the bounds would
    // be those of an earlier size.
    c->ApplyLayout();
    Vec3 corners[4];
    c->GetWorldCorners(corners);
    Vec2 lo(1e30f), hi(-1e30f);
    for (const Vec3& w : corners) {
        const Vec3 l = v->GetTransform()->InverseTransformPoint(w);
        lo = glm::min(lo, Vec2(l.x, l.y));
        hi = glm::max(hi, Vec2(l.x, l.y));
    }
    return Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
}

// Returns the correction that would close the gap if the content were first moved by `delta`;
// nothing is moved here. For a view from -100 to 100 and content 500 high whose top would be at
// 60, the vertical result is 100 - 60 = 40. Axes that are switched off give 0.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset(0.0f);
    if (movementType == MovementType::Unrestricted || !content.Get()) return offset;
    const Rect view = ViewBounds();
    Rect c = ContentBounds();
    c.x += delta.x;
    c.y += delta.y;
    const bool axes[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!axes[axis]) continue;
        const float viewMin = axis == 0 ? view.x : view.y;
        const float viewMax = axis == 0 ? view.XMax() : view.YMax();
        const float contentMin = axis == 0 ? c.x : c.y;
        const float contentMax = axis == 0 ? c.XMax() : c.YMax();
        float o = 0.0f;
        if (contentMax - contentMin <= viewMax - viewMin) {
            // Content that fits keeps to the start: the top (vertical) or the left.
            o = axis == 0 ? viewMin - contentMin : viewMax - contentMax;
        } else if (axis == 0) {
            // Content longer than the view can leave a gap at one end at most, so one correction
            // per axis is enough.
            if (contentMin > viewMin) o = viewMin - contentMin;
            else if (contentMax < viewMax) o = viewMax - contentMax;
        } else {
            if (contentMax < viewMax) o = viewMax - contentMax;
            else if (contentMin > viewMin) o = viewMin - contentMin;
        }
        offset[axis] = o;
    }
    return offset;
}

Vec2 ScrollRect::OutOfBounds() { return CalculateOffset(Vec2(0.0f)); }

Vec2 ScrollRect::ContentPosition() const {
    RectTransform* c = content.Get();
    return c ? c->GetAnchoredPosition() : Vec2(0.0f);
}

void ScrollRect::SetContentPosition(Vec2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    const Vec2 current = c->GetAnchoredPosition();
    // A switched-off axis keeps its present coordinate, whatever the caller computed for it.
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position != current) c->SetAnchoredPosition(position);
}

// True means the pointer could be mapped into the view's local space, not that it lies inside the
// view. A drag therefore goes on when the finger leaves the view.
bool ScrollRect::CursorInView(const PointerEventData& eventData, Vec2& local) const {
    RectTransform* v = View();
    return v && RectTransform::ScreenPointToLocalPointInRectangle(v, eventData.position, local);
}

// A press stops content that is still coasting.
void ScrollRect::OnPointerDown(const PointerEventData&) { velocity_ = Vec2(0.0f); }

void ScrollRect::OnBeginDrag(const PointerEventData& eventData) {
    if (!IsActiveAndEnabled() || !content.Get()) return;
    Vec2 local;
    if (!CursorInView(eventData, local)) return;
    // Both starting points are kept so that OnDrag can work from the total movement.
    pointerStartLocal_ = local;
    contentStartPosition_ = ContentPosition();
    dragPointer_ = eventData.pointerId;
    dragging_ = true;
}

void ScrollRect::OnDrag(const PointerEventData& eventData) {
    if (!dragging_ || eventData.pointerId != dragPointer_ || !IsActiveAndEnabled()) return;
    Vec2 local;
    if (!CursorInView(eventData, local)) return;
    // Worked out from the start of the drag, not added to the last position, so the rubber stretch
    // does not build up from event to event.
    Vec2 position = contentStartPosition_ + (local - pointerStartLocal_);
    // Where the content would be, and how far that is past an end.
    const Vec2 offset = CalculateOffset(position - ContentPosition());
    // Adding the offset puts the content exactly at its end, where Clamped leaves it. Elastic then
    // gives back part of the pull: an offset of 100 in a view of 200 leaves it about 43 past the
    // end.
    position += offset;
    if (movementType == MovementType::Elastic) {
        const Rect view = ViewBounds();
        if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, view.width);
        if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, view.height);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEventData& eventData) {
    // Another finger's release must not end this drag. The velocity is kept for LateUpdate to
    // coast on.
    if (eventData.pointerId != dragPointer_) return;
    dragging_ = false;
    dragPointer_ = -1;
}

void ScrollRect::OnScroll(const PointerEventData& eventData) {
    if (!IsActiveAndEnabled() || !content.Get()) return;
    Vec2 delta = eventData.scrollDelta;
    // A wheel turned towards the user (negative) shows what lies further
    // down the list: the content moves up.
    if (vertical && !horizontal) delta = Vec2(0.0f, -delta.y);
    else if (horizontal && !vertical) delta = Vec2(-(delta.x != 0.0f ? delta.x : delta.y), 0.0f);
    else delta = Vec2(-delta.x, -delta.y);
    Vec2 position = ContentPosition() + delta * scrollSensitivity;
    // The wheel stops at the ends in Elastic mode too, with no stretch.
    if (movementType != MovementType::Unrestricted) position += CalculateOffset(position - ContentPosition());
    velocity_ = Vec2(0.0f);
    SetContentPosition(position);
}

void ScrollRect::LateUpdate() {
    if (!content.Get()) return;
    const float dt = Time::DeltaTime();
    const Vec2 offset = CalculateOffset(Vec2(0.0f));
    // While a finger holds the content, OnDrag alone places it. A zero dt leaves nothing to
    // advance.
    if (!dragging_ && dt > 0.0f && (offset != Vec2(0.0f) || velocity_ != Vec2(0.0f))) {
        Vec2 position = ContentPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (axis == 0 ? !horizontal : !vertical) {
                velocity_[axis] = 0.0f;
                continue;
            }
            if (movementType == MovementType::Elastic && offset[axis] != 0.0f) {
                float speed = velocity_[axis];
                // The spring's target is the position with the gap closed, and the coasting
                // velocity is its starting speed, so content flung past an end slows and returns
                // smoothly.
                position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, dt);
                if (std::fabs(speed) < 1.0f) speed = 0.0f;
                velocity_[axis] = speed;
            } else if (inertia) {
                // The power makes the slowdown independent of the frame rate: at a rate of 0.1, a
                // velocity of 500 is 50 after one second, however many frames that took.
                velocity_[axis] *= std::pow(decelerationRate, dt);
                // Decay alone would never reach zero, so less than one unit per second counts as
                // stopped.
                if (std::fabs(velocity_[axis]) < 1.0f) velocity_[axis] = 0.0f;
                position[axis] += velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0.0f;
            }
        }
        // Coasting may have carried the content past an end in this frame, so it is corrected
        // before it is applied.
        if (movementType == MovementType::Clamped) position += CalculateOffset(position - ContentPosition());
        SetContentPosition(position);
    }
    if (dragging_ && inertia && dt > 0.0f) {
        const Vec2 now = ContentPosition();
        if (hasPrevious_) {
            const Vec2 speed = (now - previousPosition_) / dt;
            // Blends towards the measured speed to even out jerky input: at dt = 0.02 it closes
            // 20% of the difference. The cap at 1 keeps a long frame from overshooting.
            velocity_ = velocity_ + (speed - velocity_) * std::min(1.0f, dt * 10.0f);
        }
    }
    // Recorded after movement and outside drags as well, so the first frame of a drag has a
    // position to measure from.
    previousPosition_ = ContentPosition();
    hasPrevious_ = true;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    dragPointer_ = -1;
    velocity_ = Vec2(0.0f);
    // Without this, the first drag after enabling again could measure a speed from an outdated
    // position.
    hasPrevious_ = false;
}

ScrollRect::AxisSpan ScrollRect::Span(int axis) const {
    const Rect view = ViewBounds();
    const Rect c = ContentBounds();
    if (axis == 0) return {view.x, view.width, c.x, c.width};
    return {view.y, view.height, c.y, c.height};
}

float ScrollRect::NormalizedPosition(int axis) {
    const AxisSpan s = Span(axis);
    const float room = s.contentSize - s.viewSize;
    if (room <= 0.0f) return 0.0f;
    // Vertical: 0 with the content's bottom at the view's bottom.
    return (s.viewMin - s.contentMin) / room;
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    const AxisSpan s = Span(axis);
    const float room = s.contentSize - s.viewSize;
    if (room <= 0.0f) return;
    // The inverse of NormalizedPosition: in the same example, 0.5 wants the content's bottom at
    // -100 - 150 = -250.
    const float wantedMin = s.viewMin - std::clamp(value, 0.0f, 1.0f) * room;
    Vec2 position = ContentPosition();
    position[axis] += wantedMin - s.contentMin;
    const bool h = horizontal, v = vertical;
    // SetContentPosition ignores switched-off axes, so the flags are swapped for the call to let
    // code place an axis the user cannot scroll. They must be restored before returning.
    horizontal = axis == 0;
    vertical = axis == 1;
    SetContentPosition(position);
    horizontal = h;
    vertical = v;
    // Leftover velocity would carry the content away from the position just set.
    velocity_[axis] = 0.0f;
}

float ScrollRect::GetVerticalNormalizedPosition() { return NormalizedPosition(1); }
void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
float ScrollRect::GetHorizontalNormalizedPosition() { return NormalizedPosition(0); }
void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }

ENGINE_COMPONENT(ScrollRect) {
    t.Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Enum("movementType", &ScrollRect::movementType,
              {{"Unrestricted", ScrollRect::MovementType::Unrestricted},
               {"Elastic", ScrollRect::MovementType::Elastic},
               {"Clamped", ScrollRect::MovementType::Clamped}})
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
}

}  // namespace Engine
