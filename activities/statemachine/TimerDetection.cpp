/*
 * Reads the driver's armed flag, which its timer routine clears.
 */
#include "activities/statemachine/TimerDetection.h"

#include "activities/statemachine/StateController.h"

bool TimerDetection::Decide(StatePattern::StateController& controller) { return !controller.TimerArmed(); }
