#pragma once
// State: one state of a machine, an authored data asset shared by every
// driver that uses it. It holds the actions run on entry, on exit and on every
// step, and the transitions checked after the step's actions.
//
// LastEventReceived is run-time state kept on the shared asset: every driver
// in this state sees and consumes the same value.
#include <memory>
#include <vector>

#include "activities/statemachine/AuthoredAsset.h"
#include "activities/statemachine/Transition.h"

namespace Kavro::Framework {
class EventBase;
}

namespace StatePattern {

class Action;
class StateController;

// One state (see the header comment).
class State : public AuthoredAsset {
public:
    std::vector<std::shared_ptr<Action>> enterActions;
    std::vector<std::shared_ptr<Action>> exitActions;
    std::vector<std::shared_ptr<Action>> actions;
    std::vector<Transition> transitions;

    const Kavro::Framework::EventBase* LastEventReceived() const { return _lastEventReceived; }
    void SetLastEventReceived(const Kavro::Framework::EventBase* e) { _lastEventReceived = e; }

    // The per-step actions, in order.
    void DoActions(StateController& controller);
    // Calls every transition's decision once, in order; the first true one
    // is taken (after the change its actions run). A second true decision in
    // the same check logs the non-determinism error, stops the scan and
    // takes no transition.
    void CheckTransitions(StateController& controller);
    void OnEnterState(StateController& controller);
    void OnExitState(StateController& controller);
    // DoActions, then CheckTransitions.
    void UpdateState(StateController& controller);
    // Keeps the event as LastEventReceived, then runs DoActions and
    // CheckTransitions at once.
    virtual void HandleEvent(StateController& controller, const Kavro::Framework::EventBase* Event_type);

private:
    const Kavro::Framework::EventBase* _lastEventReceived = nullptr;
};

}  // namespace StatePattern
