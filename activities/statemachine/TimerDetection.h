#pragma once
// TimerDetection: true once the driver's timer is no longer armed (also on
// a driver whose timer was never set).
#include "activities/statemachine/Decision.h"

// Timer decision asset.
class TimerDetection : public StatePattern::Decision {
public:
    bool Decide(StatePattern::StateController& controller) override;
};
