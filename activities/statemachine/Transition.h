#pragma once
// Transition: a plain record inside a State: the decision that guards it,
// the state it leads to and the actions run after the change.
#include <memory>
#include <vector>

namespace StatePattern {

class Action;
class Decision;
class State;

// One guarded way out of a state.
struct Transition {
    std::vector<std::shared_ptr<Action>> actions;
    std::shared_ptr<Decision> decision;
    std::shared_ptr<State> nextState;
};

}  // namespace StatePattern
