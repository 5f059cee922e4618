#pragma once
// ITouchable: the contract between the input manager and a touch receiver.
#include "input/MyTouch.h"

namespace Kavro::Framework {

// A receiver of touches registered with the InputManager. Receivers are
// compared by identity (their address).
class ITouchable {
public:
    virtual ~ITouchable() = default;
    // Offered every touch that begins; return true to accept it and receive
    // that finger's later phases.
    virtual bool TouchBegan(MyTouch t) = 0;
    // Every frame while an accepted finger stays down, moved or not.
    virtual void TouchMoved(MyTouch t) = 0;
    // The accepted finger was lifted.
    virtual void TouchEnded(MyTouch t) = 0;
    // The accepted contact was cancelled.
    virtual void TouchCanceled(MyTouch t) = 0;
};

}  // namespace Kavro::Framework
