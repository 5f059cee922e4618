#pragma once
// ControllerMenuButton: one tappable element of the menu strip. A touch that
// begins on the element and ends on it, having moved at most 0.1 world units,
// is a tap: the element plays its clip (if any) and posts its event
// (EventPressed, resolved by name at the first frame) with no tag, sender or
// parameter. A longer move is a drag of the strip, which receives the same
// touch (the elements do not swallow it), and posts nothing.
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "input/TouchObject2D.h"

namespace Engine {
class AudioClip;
class AudioSource;
}  // namespace Engine

namespace Kavro::Framework {
class EventBase;
}

namespace Lumivarra {

// A tappable menu element (see the header comment).
class ControllerMenuButton : public Kavro::Framework::TouchObject2D {
public:
    // A move beyond this (world units) turns the touch into a drag.
    static constexpr float TAP_TOLERANCE = 0.1f;

    // ----- scene data -----
    std::string EventPressed;
    std::shared_ptr<Engine::AudioClip> clip;
    Engine::WeakRef<Engine::AudioSource> source;

    // ----- run time -----
    const Kavro::Framework::EventBase* buttonPressed = nullptr;
    bool discardTouch = false;

    void Start() override;
    bool TouchBegan(Kavro::Framework::MyTouch t) override;
    void TouchMoved(Kavro::Framework::MyTouch t) override;
    void TouchEnded(Kavro::Framework::MyTouch t) override;

protected:
    // Posts buttonPressed (the quiz elements add their name).
    virtual void PostPressed();
};

}  // namespace Lumivarra
