#pragma once
// IRemoteTv: a scene object that the TV remote can focus and activate.
#include "engine/core/Math.h"

namespace Kavro::Framework {

// Implemented by a component of a focusable object.
class IRemoteTv {
public:
    virtual ~IRemoteTv() = default;
    virtual void Selected() = 0;
    virtual void Deselected() = 0;
    virtual void Activated() = 0;
    virtual void Deactivated() = 0;
    virtual bool IsSelectable() = 0;
    // Position on screen (pixels), used for directional navigation.
    virtual Engine::Vec2 GetPosition() = 0;
};

}  // namespace Kavro::Framework
