#pragma once
// IAnimationHandler: what an object wants to hear from its animation clips'
// callbacks (start, loop completed, a named moment, end).
#include <string>

// Receiver of animation callbacks.
class IAnimationHandler {
public:
    virtual ~IAnimationHandler() = default;
    virtual void AnimationStart(const std::string& animationName) = 0;
    virtual void AnimationComplete(const std::string& animationName, int loopCount) = 0;
    virtual void AnimationEvent(const std::string& animationName, const std::string& eventName) = 0;
    virtual void AnimationEnd(const std::string& animationName) = 0;
};
