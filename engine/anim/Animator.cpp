/*
 * Runs a controller's state machine on one object. The controller is only read here; parameter
 * values, clip playbacks, current state and time live in the component and are indexed like the
 * controller's own lists. Those indices fit only the controller in ready_, so the setters, Play
 * and Evaluate call EnsureReady first. Evaluate advances time, picks a transition, then samples
 * the pose and fires events through PlayRange. Events may call back into this object, and
 * generation_ lets the step notice that and stop.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationFieldCodecs.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/scene/SceneLoader.h"

namespace Engine {
namespace {

const std::string kNoState;

// `want` is Animator::Want cast to int, as that enum is private to the class. The numbers follow
// its order: Bool 0, Int 1, Float 2, Trigger 3.
bool Matches(AnimatorParameterType type, int want) {
    switch (type) {
        case AnimatorParameterType::Bool: return want == 0;
        case AnimatorParameterType::Int: return want == 1;
        case AnimatorParameterType::Float: return want == 2;
        case AnimatorParameterType::Trigger: return want == 3;
    }
    return false;
}

}  // namespace


Animator::~Animator() = default;

void Animator::SetController(std::shared_ptr<AnimatorController> c) {
    controller = std::move(c);
    EnsureReady();
}

// `controller` is a public field that can change without a call, so it is compared with ready_
// here. A difference discards the runtime state, and clearing warned_ lets the same names be
// reported again for the new controller.
void Animator::EnsureReady() {
    if (controller == ready_) return;
    ready_ = controller;
    warned_.clear();
    ResetState();
}

// The generation bump tells a PlayRange that is firing events to stop. Parameters and playbacks
// are rebuilt one per controller entry, so their indices match. state_ stays -1 without a
// controller or states, and Evaluate then returns early.
void Animator::ResetState() {
    ++generation_;
    params_.clear();
    playbacks_.clear();
    state_ = -1;
    time_ = 0.0;
    fresh_ = true;
    if (!ready_) return;
    for (const AnimatorParameter& p : ready_->Parameters()) {
        ParamValue v;
        v.b = p.defaultBool;
        v.i = p.defaultInt;
        v.f = p.defaultFloat;
        params_.push_back(v);
    }
    playbacks_.resize(ready_->States().size());
    if (!ready_->States().empty()) state_ = std::clamp(ready_->DefaultState(), 0, static_cast<int>(ready_->States().size()) - 1);
}

void Animator::Warn(const std::string& name, const char* what) const {
    if (std::find(warned_.begin(), warned_.end(), name) != warned_.end()) return;
    warned_.push_back(name);
    const GameObject* go = GetGameObject();
    std::string where = go ? SceneLoader::PathOf(go) : std::string("?");
    if (!controller)
        Log::Warning("Animator on '" + where + "' has no controller; '" + name + "' ignored");
    else
        Log::Warning("Animator on '" + where + "' (controller '" + controller->Name() + "'): " + what + " '" + name + "'");
}

// Looks the name up in `controller`, not ready_, so the const getters also work before the runtime
// state has caught up. The setters call EnsureReady first, which makes the index valid for params_
// as well. -1 means unknown or of another type, already passed to Warn.
int Animator::Param(const std::string& name, Want want) const {
    const AnimatorController* ctl = controller.get();
    const int index = ctl ? ctl->FindParameter(name) : -1;
    if (index < 0 || !Matches(ctl->Parameters()[static_cast<size_t>(index)].type, static_cast<int>(want))) {
        static const char* kinds[] = {"no bool parameter", "no int parameter", "no float parameter", "no trigger"};
        Warn(name, kinds[static_cast<int>(want)]);
        return -1;
    }
    return index;
}

void Animator::SetBool(const std::string& name, bool value) {
    EnsureReady();
    if (int i = Param(name, Want::Bool); i >= 0) params_[static_cast<size_t>(i)].b = value;
}

void Animator::SetInteger(const std::string& name, int value) {
    EnsureReady();
    if (int i = Param(name, Want::Int); i >= 0) params_[static_cast<size_t>(i)].i = value;
}

void Animator::SetFloat(const std::string& name, float value) {
    EnsureReady();
    if (int i = Param(name, Want::Float); i >= 0) params_[static_cast<size_t>(i)].f = value;
}

void Animator::SetTrigger(const std::string& name) {
    EnsureReady();
    if (int i = Param(name, Want::Trigger); i >= 0) params_[static_cast<size_t>(i)].b = true;
}

void Animator::ResetTrigger(const std::string& name) {
    EnsureReady();
    if (int i = Param(name, Want::Trigger); i >= 0) params_[static_cast<size_t>(i)].b = false;
}

bool Animator::GetBool(const std::string& name) const {
    const int i = Param(name, Want::Bool);
    if (i < 0) return false;
    // params_ still belongs to the previous controller here, so the new one's declared default
    // answers.
    if (ready_ != controller) return controller->Parameters()[static_cast<size_t>(i)].defaultBool;
    return params_[static_cast<size_t>(i)].b;
}

int Animator::GetInteger(const std::string& name) const {
    const int i = Param(name, Want::Int);
    if (i < 0) return 0;
    if (ready_ != controller) return controller->Parameters()[static_cast<size_t>(i)].defaultInt;
    return params_[static_cast<size_t>(i)].i;
}

float Animator::GetFloat(const std::string& name) const {
    const int i = Param(name, Want::Float);
    if (i < 0) return 0.0f;
    if (ready_ != controller) return controller->Parameters()[static_cast<size_t>(i)].defaultFloat;
    return params_[static_cast<size_t>(i)].f;
}

bool Animator::HasParameter(const std::string& name) const { return controller && controller->FindParameter(name) >= 0; }

bool Animator::HasState(const std::string& stateName) const { return controller && controller->FindState(stateName) >= 0; }

void Animator::Play(const std::string& stateName) { Play(stateName, 0.0f); }

void Animator::Play(const std::string& stateName, float normalizedTime) {
    EnsureReady();
    const int index = ready_ ? ready_->FindState(stateName) : -1;
    if (index < 0) {
        const GameObject* go = GetGameObject();
        Log::Warning("Animator on '" + (go ? SceneLoader::PathOf(go) : std::string("?")) + "': no state '" + stateName + "' to play");
        return;
    }
    Enter(index, normalizedTime);
}

void Animator::Rebind() {
    EnsureReady();
    ResetState();
}

const std::string& Animator::CurrentStateName() const {
    const AnimatorController* ctl = controller.get();
    if (!ctl || ctl->States().empty()) return kNoState;
    int index = ready_ == controller ? state_ : ctl->DefaultState();
    index = std::clamp(index, 0, static_cast<int>(ctl->States().size()) - 1);
    return ctl->States()[static_cast<size_t>(index)].name;
}

float Animator::CurrentStateNormalizedTime() const {
    if (!ready_ || ready_ != controller || state_ < 0) return 0.0f;
    // Three seconds into a looping two-second clip gives 1.5, as time_ is not wrapped.
    return static_cast<float>(time_ / StateLength(state_));
}

bool Animator::Loops(int state) const {
    const AnimatorState& s = ready_->States()[static_cast<size_t>(state)];
    if (s.loopOverride >= 0) return s.loopOverride == 1;
    return s.clip && s.clip->IsLooping();
}

double Animator::StateLength(int state) const {
    const AnimatorState& s = ready_->States()[static_cast<size_t>(state)];
    // Empty states (and zero-length clips) last one second of normalized time.
    return s.clip && s.clip->Length() > 0.0f ? static_cast<double>(s.clip->Length()) : 1.0;
}

// Turns the fraction into seconds: 0.5 of a two-second clip starts at 1.0, and a negative fraction
// starts at 0. fresh_ makes the next Evaluate sample this very time before advancing, and the new
// generation ends event firing for the old state.
void Animator::Enter(int state, float normalizedTime) {
    ++generation_;
    state_ = state;
    time_ = std::max(0.0, static_cast<double>(normalizedTime) * StateLength(state));
    fresh_ = true;
    ClipPlayback& pb = playbacks_[static_cast<size_t>(state)];
    const AnimatorState& s = ready_->States()[static_cast<size_t>(state)];
    // Retry targets that were missing (objects created since, or destroyed).
    if (pb.Clip() == s.clip && pb.Root() == GetGameObject() && pb.HasMissingTargets()) pb.Bind(GetGameObject(), s.clip);
}

// Returns the index of the first transition that holds, or -1. Any-state transitions are tried
// before those of the current state, each group in list order. Nothing is changed here; triggers
// are cleared by Evaluate once a transition is chosen.
int Animator::ChooseTransition(double prevNormalized, double normalized) const {
    const auto& transitions = ready_->Transitions();
    const bool loops = Loops(state_);
    auto holds = [&](const AnimatorTransition& t) {
        if (t.hasExitTime) {
            const double e = t.exitTime;
            bool reached;
            // In a loop, an exit time below 1 recurs every pass. With e = 0.75, a step from 0.7 to
            // 1.1 ends at fraction 0.1, but floor(-0.05) = -1 is below floor(0.35) = 0, so the
            // jumped exit point counts. From 1 upwards it is compared with the total, so 2.0 means
            // two full loops.
            if (loops && e < 1.0) {
                const double frac = normalized - std::floor(normalized);
                reached = frac >= e || std::floor(prevNormalized - e) < std::floor(normalized - e);
            } else {
                reached = normalized >= e;
            }
            if (!reached) return false;
        }
        for (const AnimatorCondition& c : t.conditions) {
            const ParamValue& v = params_[static_cast<size_t>(c.parameter)];
            const AnimatorParameterType type = ready_->Parameters()[static_cast<size_t>(c.parameter)].type;
            // Greater and Less share one float comparison, so an int value is converted. Equals
            // and NotEquals round the threshold instead, so 2.6 is compared as 3.
            const float value = type == AnimatorParameterType::Float ? v.f : static_cast<float>(v.i);
            bool ok = false;
            switch (c.mode) {
                case ConditionMode::True:
                case ConditionMode::Trigger: ok = v.b; break;
                case ConditionMode::False: ok = !v.b; break;
                case ConditionMode::Equals: ok = v.i == static_cast<int>(std::lround(c.threshold)); break;
                case ConditionMode::NotEquals: ok = v.i != static_cast<int>(std::lround(c.threshold)); break;
                case ConditionMode::Greater: ok = value > c.threshold; break;
                case ConditionMode::Less: ok = value < c.threshold; break;
            }
            if (!ok) return false;
        }
        return true;
    };
    for (size_t i = 0; i < transitions.size(); ++i) {
        const AnimatorTransition& t = transitions[i];
        if (t.from != AnimatorTransition::kAnyState) continue;
        // Without this skip, a bool condition that stays true would re-enter the state on every
        // step.
        if (t.to == state_ && !t.canTransitionToSelf) continue;
        if (holds(t)) return static_cast<int>(i);
    }
    for (size_t i = 0; i < transitions.size(); ++i) {
        const AnimatorTransition& t = transitions[i];
        if (t.from == state_ && holds(t)) return static_cast<int>(i);
    }
    return -1;
}

bool Animator::PlayRange(double from, double to, bool includeFrom) {
    const AnimatorState& s = ready_->States()[static_cast<size_t>(state_)];
    if (!s.clip) return true;
    GameObject* go = GetGameObject();
    ClipPlayback& pb = playbacks_[static_cast<size_t>(state_)];
    if (pb.Clip() != s.clip || pb.Root() != go) pb.Bind(go, s.clip);
    const bool loop = Loops(state_);
    pb.Sample(ClipPlayback::LocalTime(*s.clip, to, loop));
    // Destroyed components stay in memory until the end of the frame, so
    // `this` may be asked after an event destroyed it.
    liveGeneration_ = generation_;
    pb.FireEvents(from, to, includeFrom, loop, &Animator::StillLive, this);
    return StillLive(this);
}

// Handed to FireEvents as a plain function with `this` as its argument. A changed generation means
// the state was entered anew or reset from an event, for example by Play or Rebind, so the old
// state's remaining events are no longer wanted.
bool Animator::StillLive(const void* self) {
    const auto* a = static_cast<const Animator*>(self);
    return !a->IsDestroyed() && a->IsActiveAndEnabled() && a->liveGeneration_ == a->generation_;
}

void Animator::Evaluate(float deltaSeconds) {
    if (!IsActiveAndEnabled()) return;
    EnsureReady();
    if (!ready_ || state_ < 0) return;
    // Held for the whole step: an event may replace the controller.
    std::shared_ptr<AnimatorController> ctl = ready_;
    double from = time_, to = time_;
    bool includeFrom = true;
    // A state just entered plays the empty range from time_ to time_ with its start included, so
    // that an event at exactly that time counts. Later steps exclude the start, which the step
    // before already covered.
    if (fresh_) {
        fresh_ = false;
    } else {
        const double rate = static_cast<double>(speed) * ctl->States()[static_cast<size_t>(state_)].speed;
        // Speed 2, state speed 0.5 and a delta of 0.1 add 0.1 s. A negative rate runs backwards
        // and stops at 0.
        time_ = std::max(0.0, time_ + static_cast<double>(deltaSeconds) * rate);
        to = time_;
        includeFrom = false;
    }
    const double length = StateLength(state_);
    const int chosen = ChooseTransition(from / length, to / length);
    if (chosen >= 0) {
        const AnimatorTransition& t = ctl->Transitions()[static_cast<size_t>(chosen)];
        // Spent before events fire, so a trigger set again by one of them survives. Triggers that
        // the chosen transition does not test stay set.
        for (const AnimatorCondition& c : t.conditions)
            if (c.mode == ConditionMode::Trigger) params_[static_cast<size_t>(c.parameter)].b = false;
        const int target = t.to;
        const float offset = t.offset;
        // The old state's last pose and events up to the switch.
        if (!PlayRange(from, to, includeFrom)) return;
        // Enter marks the state fresh, but it is sampled right here, so the flag is cleared and
        // the next step advances time. The new state's own transitions wait for that step: at most
        // one is taken per call.
        Enter(target, offset);
        fresh_ = false;
        PlayRange(time_, time_, true);
        return;
    }
    PlayRange(from, to, includeFrom);
}

void Animator::Awake() { EnsureReady(); }

void Animator::OnEnable() {
    EnsureReady();
    if (!registered_) {
        registered_ = true;
        AnimationSystem::Add(this);
    }
}

void Animator::OnDisable() {
    if (registered_) {
        registered_ = false;
        AnimationSystem::Remove(this);
    }
    // Re-activation starts over from the default state.
    ResetState();
}

ENGINE_COMPONENT(Animator) {
    // The cast on Play selects its one-argument overload, since a bare &Animator::Play would be
    // ambiguous.
    t.Field("controller", &Animator::controller)
        .Field("speed", &Animator::speed)
        .Method("SetTrigger", &Animator::SetTrigger)
        .Method("ResetTrigger", &Animator::ResetTrigger)
        .Method("Play", static_cast<void (Animator::*)(const std::string&)>(&Animator::Play))
        .Method("Rebind", &Animator::Rebind);
}

}  // namespace Engine
