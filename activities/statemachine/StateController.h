#pragma once
// StateController: the per-object driver of a data-driven state machine
// (states, actions and decisions are assets, see StateAssetStore.h).
//
// Every frame while enabled: the first step runs the initial state's enter
// actions; then the current state's step actions and its transition checks.
// A state change runs the old state's exit actions, the new state's enter
// actions, then pushes the pending event into the object's Animator as a
// trigger of the same name (unless the animator's layer-0 state is already
// named like the new state). Events reach the driver only through OnEvent
// (it subscribes to nothing itself) and animation callbacks through its
// IAnimationHandler side (a ClipAnimationHandler on the object forwards
// them); every completed animation delivers evEndAnimation. Touches are
// accepted and ignored.
#include <memory>
#include <string>

#include "activities/statemachine/IAnimationHandler.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/EventManager.h"
#include "framework/KavroBehaviour.h"
#include "input/ITouchable.h"

namespace Engine {
class Animator;
}
namespace Kavro::Framework {
class EventBase;
class SoundPlayer;
}  // namespace Kavro::Framework

namespace StatePattern {

class State;

// The driver (see the header comment).
class StateController : public Kavro::Framework::KavroBehaviour,
                        public Kavro::Framework::ITouchable,
                        public IAnimationHandler,
                        public Kavro::Framework::EventManager::IListener {
public:
    // True while a timer started by SetTimer runs.
    bool _timerArmed = false;
    // The duration of the most recent SetTimer, seconds.
    float waiting = 0.0f;
    // True until the first step has run the initial state's enter actions.
    bool init = true;
    // Scene data: the initial state; afterwards the current one.
    std::shared_ptr<State> _currentState;

    bool TimerArmed() const { return _timerArmed; }
    void SetTimerArmed(bool armed) { _timerArmed = armed; }
    const std::shared_ptr<State>& CurrentState() const { return _currentState; }
    void SetCurrentState(std::shared_ptr<State> s) { _currentState = std::move(s); }
    // The object's Animator, looked up on first use (null if none).
    Engine::Animator* AnimationController();
    // The object's SoundPlayer, looked up on first use (null if none).
    Kavro::Framework::SoundPlayer* ClipPlayer();
    // The event waiting to become an animation trigger (evNone: none).
    const Kavro::Framework::EventBase* LastEvent() const { return _lastEvent; }

    void Start() override;
    void Update() override;

    // Touches: accepted, nothing else.
    bool TouchBegan(Kavro::Framework::MyTouch t) override;
    void TouchMoved(Kavro::Framework::MyTouch t) override;
    void TouchEnded(Kavro::Framework::MyTouch t) override;
    void TouchCanceled(Kavro::Framework::MyTouch t) override;

    void AnimationStart(const std::string& animationName) override;
    // Delivers evEndAnimation, whatever the animation.
    void AnimationComplete(const std::string& animationName, int loopCount) override;
    void AnimationEvent(const std::string& animationName, const std::string& eventName) override;
    void AnimationEnd(const std::string& animationName) override;

    // NotifyEvent(Event_Type); tag, sender and parameter are ignored.
    void OnEvent(const Kavro::Framework::EventBase* Event_Type, const std::string& Tag, Engine::Component* Sender,
                 const Kavro::Framework::EventParam& Param) override;

    // Nothing when nextState is the current state; else exit actions, the
    // change, enter actions, SyncAnimation.
    void TransitionToState(std::shared_ptr<State> nextState);
    // Arms the timer for `sec` seconds (each call its own wait; the first to
    // end disarms; a deactivated object ends them without disarming).
    void SetTimer(float sec);
    // Keeps the event as the pending one and lets the current state handle it.
    void NotifyEvent(const Kavro::Framework::EventBase* Event_Type);
    void ResetEventNotifier();
    // Fires the pending event as an animator trigger (see the header comment).
    void SyncAnimation();

private:
    Engine::Routine TimerRoutine();
    Engine::WeakRef<Engine::Animator> animator_;
    Engine::WeakRef<Kavro::Framework::SoundPlayer> _soundPlayer;
    bool animatorLooked_ = false;
    bool playerLooked_ = false;
    bool warnedNoState_ = false;
    bool warnedNoPlayer_ = false;
    const Kavro::Framework::EventBase* _lastEvent = nullptr;
};

}  // namespace StatePattern
