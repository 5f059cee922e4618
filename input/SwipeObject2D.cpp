/*
 * Turns a touch into at most one four-way swipe. TouchBegan records the start point and time;
 * TouchEnded checks duration, length and angle in that order and hands a recognised direction to
 * NotifySwipe. Nothing is judged while the finger moves, so only the two end points count, not the
 * path between them.
 */
#include "input/SwipeObject2D.h"

#include "engine/core/Time.h"
#include "engine/reflect/ComponentRegistry.h"

namespace Kavro::Framework {

bool SwipeObject2D::TouchBegan(MyTouch t) {
    if (!isTouchInsideWithRay(t)) return false;
    StartPosition = Engine::Vec2(TouchWorldPoint(t));
    // Cleared here because TouchEnded leaves it alone for a touch that is too slow or too
    // diagonal.
    currentSwipeDir = SwipeDirections::SwipeNone;
    SwipeStartTime = Engine::Time::TimeF();
    return true;
}

void SwipeObject2D::TouchEnded(MyTouch t) {
    if (Engine::Time::TimeF() - SwipeStartTime >= SwipeMaxTime) return;
    EndPosition = Engine::Vec2(TouchWorldPoint(t));
    currentSwipe = EndPosition - StartPosition;
    if (glm::length(currentSwipe) < MinSwipeLength) {
        currentSwipeDir = SwipeDirections::SwipeNone;
        return;
    }
    currentSwipe = glm::normalize(currentSwipe);
    struct Axis {
        Engine::Vec2 unit;
        SwipeDirections direction;
    };
    // Checked in this order; at most one can match.
    const Axis axes[] = {
        {{0, 1}, SwipeDirections::SwipeUp},
        {{0, -1}, SwipeDirections::SwipeDown},
        {{-1, 0}, SwipeDirections::SwipeLeft},
        {{1, 0}, SwipeDirections::SwipeRight},
    };
    // The unit swipe (0.28, 0.96) scores 0.96 with up and is a SwipeUp; (0.6, 0.8) scores 0.8 with
    // up and 0.6 with right, both under the limit, so it has no direction.
    for (const Axis& a : axes)
        if (glm::dot(currentSwipe, a.unit) > DirectionDot) currentSwipeDir = a.direction;
    if (currentSwipeDir != SwipeDirections::SwipeNone) NotifySwipe(currentSwipeDir);
}

void SwipeObject2D::NotifySwipe(SwipeDirections) {}

ENGINE_COMPONENT(SwipeObject2D) { t.Base<TouchObject2D>().Field("SwipeMaxTime", &SwipeObject2D::SwipeMaxTime); }

}  // namespace Kavro::Framework
