#pragma once
// ClipAnimationHandler: the entry points animation clips call by name at
// their events — Clip_AnimationStarted, Clip_AnimationCompleted,
// Clip_AnimationEvent, Clip_AnimationEnded — each forwarded to the matching
// IAnimationHandler operation of animationObject. The animation's name is the
// event's object parameter; AnimationComplete always gets loop count 0;
// AnimationEvent gets the event's string parameter as the event name.
#include "activities/statemachine/AnimationHandler.h"
#include "engine/anim/AnimationEvent.h"

// Clip-callback adapter (see the header comment).
class ClipAnimationHandler : public AnimationHandler, public Engine::IAnimationEventReceiver {
public:
    void Clip_AnimationStarted(const Engine::AnimationEvent& e);
    void Clip_AnimationCompleted(const Engine::AnimationEvent& e);
    void Clip_AnimationEvent(const Engine::AnimationEvent& e);
    void Clip_AnimationEnded(const Engine::AnimationEvent& e);
    // Receives every event of the object's clips and answers the four names.
    void OnAnimationEvent(const Engine::AnimationEvent& event) override;
};
