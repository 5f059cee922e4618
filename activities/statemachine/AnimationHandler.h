#pragma once
// AnimationHandler: finds, at creation, the component of its own object that
// implements IAnimationHandler and keeps it in animationObject (empty when
// there is none). Subclasses turn animation callbacks into calls on it.
#include "framework/KavroBehaviour.h"

class IAnimationHandler;

// Base of the animation-callback adapters (see the header comment).
class AnimationHandler : public Kavro::Framework::KavroBehaviour {
public:
    IAnimationHandler* animationObject = nullptr;
    void Awake() override;
};
