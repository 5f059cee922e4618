/*
 * Drives one object's state machine: each frame runs the current state's actions and then its
 * transition checks, while events arriving through OnEvent or a finished animation go to that
 * state at once. NotifyEvent stores the event before the state handles it, so a transition made
 * during handling finds it in SyncAnimation and can turn it into an animator trigger. The timer is
 * a flag shared with the state assets: SetTimer raises it and a routine lowers it.
 */
#include "activities/statemachine/StateController.h"

#include "activities/statemachine/State.h"
#include "activities/statemachine/StateAssetStore.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/ComponentRegistry.h"
#include "framework/EventBase.h"
#include "ui/SoundPlayer.h"

namespace StatePattern {

using Kavro::Framework::EventBase;

Engine::Animator* StateController::AnimationController() {
    // The flag, not the result, records the lookup, so an object without an Animator is searched
    // only once and an Animator added later is not found.
    if (!animatorLooked_) {
        animatorLooked_ = true;
        if (GetGameObject()) animator_ = GetGameObject()->GetComponent<Engine::Animator>();
    }
    return animator_.Get();
}

Kavro::Framework::SoundPlayer* StateController::ClipPlayer() {
    if (!playerLooked_) {
        playerLooked_ = true;
        if (GetGameObject()) _soundPlayer = GetGameObject()->GetComponent<Kavro::Framework::SoundPlayer>();
    }
    Kavro::Framework::SoundPlayer* p = _soundPlayer.Get();
    if (!p && !warnedNoPlayer_) {
        warnedNoPlayer_ = true;
        Engine::Log::Warning("StateController on '" + (GetGameObject() ? GetGameObject()->GetName() : std::string()) +
                             "': a sound was asked for but the object has no SoundPlayer");
    }
    return p;
}

void StateController::Start() {
    KavroBehaviour::Start();
    // The pending event is null until this point; evNone makes it comparable.
    ResetEventNotifier();
    if (_currentState) _currentState->SetLastEventReceived(&EventBase::evNone);
}

void StateController::Update() {
    if (!_currentState) {
        if (!warnedNoState_) {
            warnedNoState_ = true;
            Engine::Log::Warning("StateController on '" + (GetGameObject() ? GetGameObject()->GetName() : std::string()) +
                                 "' has no state; it does nothing");
        }
        return;
    }
    // Enter actions wait for the first step with a state, so a state assigned after an empty start
    // still gets them.
    if (init) {
        _currentState->OnEnterState(*this);
        init = false;
    }
    // This copy keeps the state alive if one of its actions replaces _currentState, and the checks
    // then run on the same state as the actions.
    std::shared_ptr<State> state = _currentState;
    state->DoActions(*this);
    state->CheckTransitions(*this);
}

bool StateController::TouchBegan(Kavro::Framework::MyTouch) { return true; }
void StateController::TouchMoved(Kavro::Framework::MyTouch) {}
void StateController::TouchEnded(Kavro::Framework::MyTouch) {}
void StateController::TouchCanceled(Kavro::Framework::MyTouch) {}

void StateController::AnimationStart(const std::string&) {}
void StateController::AnimationComplete(const std::string&, int) { NotifyEvent(&EventBase::evEndAnimation); }
void StateController::AnimationEvent(const std::string&, const std::string&) {}
void StateController::AnimationEnd(const std::string&) {}

void StateController::OnEvent(const EventBase* Event_Type, const std::string&, Engine::Component*,
                              const Kavro::Framework::EventParam&) {
    NotifyEvent(Event_Type);
}

void StateController::TransitionToState(std::shared_ptr<State> nextState) {
    if (!nextState || nextState == _currentState) return;
    std::shared_ptr<State> old = _currentState;
    // Exit actions still see the old state as current; enter actions already see the new one.
    if (old) old->OnExitState(*this);
    _currentState = nextState;
    nextState->OnEnterState(*this);
    SyncAnimation();
}

Engine::Routine StateController::TimerRoutine() {
    // Each routine holds its own duration, so a later SetTimer overwriting waiting does not
    // stretch this wait.
    const float wait = waiting;
    co_await Engine::WaitSeconds{wait};
    _timerArmed = false;
}

void StateController::SetTimer(float sec) {
    waiting = sec;
    _timerArmed = true;
    StartRoutine(TimerRoutine());
}

void StateController::NotifyEvent(const EventBase* Event_Type) {
    _lastEvent = Event_Type;
    if (std::shared_ptr<State> state = _currentState) state->HandleEvent(*this, Event_Type);
}

void StateController::ResetEventNotifier() { _lastEvent = &EventBase::evNone; }

void StateController::SyncAnimation() {
    Engine::Animator* animator = AnimationController();
    if (!animator || !_currentState) return;
    // Returning here leaves the event pending; only a fired trigger clears it, which keeps one
    // event from firing twice.
    if (animator->CurrentStateName() == _currentState->name) return;
    if (!_lastEvent || _lastEvent->Equals(&EventBase::evNone)) return;
    animator->SetTrigger(_lastEvent->ToString());
    ResetEventNotifier();
}

ENGINE_COMPONENT(StateController) {
    t.Base<Kavro::Framework::KavroBehaviour>().Field("_currentState", &StateController::_currentState);
}

}  // namespace StatePattern
