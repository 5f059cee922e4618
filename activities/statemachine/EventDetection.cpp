/*
 * Decides a transition by comparing the text of the state's last event with the Trigger's name,
 * and clears that event on a match so that it is not matched again.
 */
#include "activities/statemachine/EventDetection.h"

#include "activities/statemachine/CustomEnum.h"
#include "activities/statemachine/State.h"
#include "activities/statemachine/StateController.h"
#include "framework/EventBase.h"

using Kavro::Framework::EventBase;

bool EventDetection::Decide(StatePattern::StateController& controller) {
    StatePattern::State* state = controller.CurrentState().get();
    if (!state || !Trigger) return false;
    const EventBase* last = state->LastEventReceived();
    if (!last || last->ToString() != Trigger->name) return false;
    state->SetLastEventReceived(&EventBase::evNone);
    return true;
}
