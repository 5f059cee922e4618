/*
 * Translates clip events into calls on animationObject. OnAnimationEvent compares the event's
 * function name with four fixed names and calls the matching method, which passes the event's
 * parameters on. Without an animationObject the events are dropped.
 */
#include "activities/statemachine/ClipAnimationHandler.h"

#include "activities/statemachine/IAnimationHandler.h"
#include "engine/reflect/ComponentRegistry.h"

void ClipAnimationHandler::Clip_AnimationStarted(const Engine::AnimationEvent& e) {
    if (animationObject) animationObject->AnimationStart(e.objectParameter);
}

void ClipAnimationHandler::Clip_AnimationCompleted(const Engine::AnimationEvent& e) {
    if (animationObject) animationObject->AnimationComplete(e.objectParameter, 0);
}

void ClipAnimationHandler::Clip_AnimationEvent(const Engine::AnimationEvent& e) {
    if (animationObject) animationObject->AnimationEvent(e.objectParameter, e.stringParameter);
}

void ClipAnimationHandler::Clip_AnimationEnded(const Engine::AnimationEvent& e) {
    if (animationObject) animationObject->AnimationEnd(e.objectParameter);
}

void ClipAnimationHandler::OnAnimationEvent(const Engine::AnimationEvent& event) {
    // The comparison is exact and case-sensitive; an event with a different name falls through
    // without effect.
    if (event.functionName == "Clip_AnimationStarted") Clip_AnimationStarted(event);
    else if (event.functionName == "Clip_AnimationCompleted") Clip_AnimationCompleted(event);
    else if (event.functionName == "Clip_AnimationEvent") Clip_AnimationEvent(event);
    else if (event.functionName == "Clip_AnimationEnded") Clip_AnimationEnded(event);
}

ENGINE_COMPONENT(ClipAnimationHandler) { t.Base<AnimationHandler>(); }
