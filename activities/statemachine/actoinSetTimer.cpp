/*
 * Passes the asset's duration to the driver, which runs the wait.
 */
#include "activities/statemachine/actoinSetTimer.h"

#include "activities/statemachine/StateController.h"

void actoinSetTimer::Act(StatePattern::StateController& controller) { controller.SetTimer(timer); }
