/*
 * Looks up the object's IAnimationHandler once, in Awake, after the base class has done its own
 * Awake.
 */
#include "activities/statemachine/AnimationHandler.h"

#include "activities/statemachine/IAnimationHandler.h"
#include "engine/reflect/ComponentRegistry.h"

void AnimationHandler::Awake() {
    KavroBehaviour::Awake();
    animationObject = GetInterfaceComponent<IAnimationHandler>();
}

ENGINE_COMPONENT(AnimationHandler) { t.Base<Kavro::Framework::KavroBehaviour>(); }
