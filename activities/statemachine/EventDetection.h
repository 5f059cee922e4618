#pragma once
// EventDetection: true when the current state's last received event is the
// one named by Trigger (exact, case-sensitive); the event is then consumed
// (the state's last event becomes evNone). Another event is left in place.
#include <memory>

#include "activities/statemachine/Decision.h"

class CustomEnum;

// Event decision asset.
class EventDetection : public StatePattern::Decision {
public:
    std::shared_ptr<CustomEnum> Trigger;
    bool Decide(StatePattern::StateController& controller) override;
};
