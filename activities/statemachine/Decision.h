#pragma once
// Decision: the guard of a transition. Concrete decisions are data assets.
#include "activities/statemachine/AuthoredAsset.h"

namespace StatePattern {

class StateController;

// Abstract decision asset.
class Decision : public AuthoredAsset {
public:
    virtual bool Decide(StateController& controller) = 0;
};

}  // namespace StatePattern
