#pragma once
// SwipeObject2D: recognises a quick four-way swipe that starts on the object.
// A touch that begins on it (isTouchInsideWithRay) and ends, or is
// cancelled, less than SwipeMaxTime seconds later, at least MinSwipeLength
// world units away and within about 25 degrees of an axis, is notified once
// through NotifySwipe. One touch at a time: a second accepted finger
// overwrites the first one's start.
#include "engine/core/Math.h"
#include "input/TouchObject2D.h"

namespace Kavro::Framework {

// Four-way swipe recogniser (see the header comment); subclasses override
// NotifySwipe.
class SwipeObject2D : public TouchObject2D {
public:
    enum class SwipeDirections : int { SwipeUp = 0, SwipeRight = 1, SwipeDown = 2, SwipeLeft = 3, SwipeNone = 4 };

    // Shortest swipe, world units.
    static constexpr float MinSwipeLength = 0.8f;
    // Smallest dot product with an axis: about the cosine of 25 degrees.
    static constexpr float DirectionDot = 0.906f;

    // Scene data: longest swipe duration, seconds.
    float SwipeMaxTime = 0.2f;

    // Run time: start time (seconds of frame time), world points (x, y) and
    // their difference, and the last result.
    float SwipeStartTime = 0.0f;
    Engine::Vec2 StartPosition{0};
    Engine::Vec2 EndPosition{0};
    Engine::Vec2 currentSwipe{0};
    SwipeDirections currentSwipeDir = SwipeDirections::SwipeNone;

    SwipeObject2D() = default;

    bool TouchBegan(MyTouch t) override;
    void TouchEnded(MyTouch t) override;
    // Called once per recognised swipe; empty here.
    virtual void NotifySwipe(SwipeDirections direction);
};

}  // namespace Kavro::Framework
