#pragma once
// Action: one operation a state runs (on entry, on exit, on every step or
// after a transition). Concrete actions are data assets.
#include "activities/statemachine/AuthoredAsset.h"

namespace StatePattern {

class StateController;

// Abstract action asset.
class Action : public AuthoredAsset {
public:
    virtual void Act(StateController& controller) = 0;
};

}  // namespace StatePattern
