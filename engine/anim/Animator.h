#pragma once
// Animator: runs an AnimatorController on its object: holds the parameter
// values, the current state of layer 0 and its time, and each frame (in the
// animation phase, after updates and routine steps, before LateUpdate):
//   1. advances the state time by Time::DeltaTime() x speed x state speed
//      (a state just entered is first evaluated at its start time instead);
//   2. checks the transitions; when one is taken, the old state is sampled
//      and its events up to now fire, then the new state starts at once;
//   3. samples the current state's clip into the animated properties and
//      fires its events in the time just played.
// Events fire exactly once per pass, also when a frame jumps over them and at
// the last frame (time == length) of a non-looping clip; once per loop for
// looping clips.
//
// Parameters set right after creation (in another component's Awake, before
// the first evaluation) take effect. A disabled animator or inactive object
// does not advance; when it is disabled or deactivated it is reset as Rebind
// does, so re-activation starts again from the default state with default
// parameter values (as common engines do). Blending is not supported: every
// transition switches at once and IsInTransition() is always false.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/ClipPlayback.h"
#include "engine/core/Component.h"

namespace Engine {

class AnimatorController;

// The animation state machine component.
class Animator : public Component {
public:
    // Scene-data fields.
    std::shared_ptr<AnimatorController> controller;  // shared; a change takes effect at the next use (as Rebind)
    float speed = 1.0f;                              // multiplies every state's speed

    Animator() = default;
    ~Animator() override;

    void SetController(std::shared_ptr<AnimatorController> c);

    // Parameters by name. An unknown name (or one of another type) logs one
    // warning per animator and name and is ignored; getters then answer the
    // type's default.
    void SetBool(const std::string& name, bool value);
    void SetInteger(const std::string& name, int value);
    void SetFloat(const std::string& name, float value);
    // Stays set until a transition that tests it is taken, or ResetTrigger.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool GetBool(const std::string& name) const;
    int GetInteger(const std::string& name) const;
    float GetFloat(const std::string& name) const;
    // Whether a parameter of that name exists (any type).
    bool HasParameter(const std::string& name) const;

    // Jumps to the state at once, at normalizedTime of its length (0 = its
    // start); that time is sampled and its events from there fire at the next
    // evaluation. An unknown state logs a warning and is ignored.
    void Play(const std::string& stateName);
    void Play(const std::string& stateName, float normalizedTime);
    // Back to the default state at time 0 with default parameter values.
    void Rebind();

    // Layer 0: the current state's name ("" without a controller), its time
    // as a fraction of its length (the integer part counts loops), and
    // whether it is blending into another (never: switches are instant).
    const std::string& CurrentStateName() const;
    float CurrentStateNormalizedTime() const;
    bool IsInTransition() const { return false; }
    bool HasState(const std::string& stateName) const;

    // One evaluation step of `deltaSeconds` (the animation system calls it
    // with Time::DeltaTime()). Does nothing while inactive or disabled.
    void Evaluate(float deltaSeconds);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct ParamValue {
        bool b = false;
        int i = 0;
        float f = 0.0f;
    };
    enum class Want { Bool, Int, Float, Trigger };

    void EnsureReady();
    void ResetState();
    int Param(const std::string& name, Want want) const;
    void Warn(const std::string& name, const char* what) const;
    void Enter(int state, float normalizedTime);
    int ChooseTransition(double prevNormalized, double normalized) const;
    bool Loops(int state) const;
    double StateLength(int state) const;
    // Samples the current state at its time and fires its events in the
    // range; false when evaluation must stop (destroyed, disabled, state
    // changed from an event).
    bool PlayRange(double from, double to, bool includeFrom);
    static bool StillLive(const void* self);

    std::shared_ptr<AnimatorController> ready_;  // the controller the runtime state belongs to
    std::vector<ParamValue> params_;
    std::vector<ClipPlayback> playbacks_;  // one per state, bound on first entry
    int state_ = -1;
    double time_ = 0.0;   // seconds of play in the current state (speed applied)
    bool fresh_ = true;   // the current state has not been evaluated yet
    uint64_t generation_ = 0;      // bumps on every state change
    uint64_t liveGeneration_ = 0;  // the generation events are being fired for
    bool registered_ = false;
    mutable std::vector<std::string> warned_;
};

}  // namespace Engine
