/*
 * Runs a state's action lists and chooses its next transition. A step and an incoming event take
 * the same path: the state's actions first, then the check of its transitions, which may ask the
 * controller to change state. HandleEvent stores the event before either, so that actions and
 * decisions can read it.
 */
#include "activities/statemachine/State.h"

#include <string>

#include "activities/statemachine/Action.h"
#include "activities/statemachine/Decision.h"
#include "activities/statemachine/StateController.h"
#include "engine/core/Log.h"

namespace StatePattern {
namespace {

void RunAll(const std::vector<std::shared_ptr<Action>>& list, StateController& controller) {
    // A copy: an action may change state and with it what is being run.
    const std::vector<std::shared_ptr<Action>> run = list;
    for (const std::shared_ptr<Action>& a : run)
        if (a) a->Act(controller);
}

}  // namespace

void State::DoActions(StateController& controller) { RunAll(actions, controller); }

void State::OnEnterState(StateController& controller) { RunAll(enterActions, controller); }

void State::OnExitState(StateController& controller) { RunAll(exitActions, controller); }

void State::UpdateState(StateController& controller) {
    DoActions(controller);
    CheckTransitions(controller);
}

void State::CheckTransitions(StateController& controller) {
    const std::vector<Transition> list = transitions;
    int first = -1;
    for (size_t i = 0; i < list.size(); ++i) {
        // The scan goes on after the first true decision, since only a second one reveals the
        // conflict. Decisions can have side effects: EventDetection consumes the event, so a later
        // one waiting for the same event sees evNone and stays false.
        const bool yes = list[i].decision && list[i].decision->Decide(controller);
        if (!yes) continue;
        if (first < 0) {
            first = static_cast<int>(i);
            continue;
        }
        Engine::Log::Error("Rilevato stato non deterministico! Stato: " + name + " Decisione numero: " + std::to_string(i) +
                           " e Decisione numero: " + std::to_string(first) + " entrambe vere");
        return;
    }
    if (first < 0) return;
    const Transition& chosen = list[static_cast<size_t>(first)];
    if (chosen.nextState) controller.TransitionToState(chosen.nextState);
    RunAll(chosen.actions, controller);
}

void State::HandleEvent(StateController& controller, const Kavro::Framework::EventBase* Event_type) {
    _lastEventReceived = Event_type;
    DoActions(controller);
    CheckTransitions(controller);
}

}  // namespace StatePattern
