#pragma once
// actoinSetTimer: arms the driver's timer for `timer` seconds. As an enter
// action it starts one timer per entry; among a state's step actions it
// re-arms on every step.
#include "activities/statemachine/Action.h"

// Timer action asset.
class actoinSetTimer : public StatePattern::Action {
public:
    float timer = 0.0f;  // seconds
    void Act(StatePattern::StateController& controller) override;
};
