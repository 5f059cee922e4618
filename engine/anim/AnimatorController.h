#pragma once
// AnimatorController: the state machine an Animator runs (layer 0 only):
// parameters, states playing clips, and transitions between them. Loaded
// from "<path>.controller" under the resources folder (JSON with comments):
//
//   { "parameters": [ {"name": "PanelIn", "type": "bool", "default": false},
//                     {"name": "buttonState", "type": "int", "default": 1},
//                     {"name": "speedUp", "type": "float", "default": 0.0},
//                     {"name": "shake", "type": "trigger"} ],
//     "defaultState": "Hidden",                // default: the first state
//     "states": [ {"name": "Hidden", "clip": "Anim/PanelHidden",   // clip optional
//                  "speed": 1.0, "loop": false} ],                 // loop overrides the clip's
//     "transitions": [
//       { "from": "Hidden",                    // a state name or "Any State"
//         "to": "In",
//         "conditions": [ {"parameter": "PanelIn", "mode": "true"} ],
//         "exitTime": 0.9,                     // optional, normalized state time
//         "duration": 0,                       // accepted; every switch is instant
//         "offset": 0,                         // normalized start time in the target
//         "canTransitionToSelf": false } ] }   // "Any State" transitions only
//
// Condition modes: bool "true" / "false"; trigger "trigger" (set);
// int "equals" / "notequals" / "greater" / "less" with "value"; float
// "greater" / "less" with "value". A transition needs a condition or an exit
// time. "Any State" transitions are checked first, then the current state's,
// each list in file order; the first whose conditions all hold is taken and
// consumes the triggers it tests. A state without a clip lasts one second.
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class AnimationClip;

enum class AnimatorParameterType { Bool, Int, Float, Trigger };

// One parameter with its default value.
struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    bool defaultBool = false;  // Bool and Trigger
    int defaultInt = 0;
    float defaultFloat = 0.0f;
};

// One state of layer 0.
struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;  // null: an empty state
    float speed = 1.0f;
    int loopOverride = -1;  // -1: the clip's own flag, 0: once, 1: looping
};

enum class ConditionMode { True, False, Trigger, Equals, NotEquals, Greater, Less };

// One condition on a parameter.
struct AnimatorCondition {
    int parameter = -1;  // index into Parameters()
    ConditionMode mode = ConditionMode::True;
    float threshold = 0.0f;  // Equals / NotEquals / Greater / Less
};

// One transition. from == kAnyState is an "Any State" transition.
struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;  // normalized time of the source state
    float duration = 0.0f;  // stored; switches are instant
    float offset = 0.0f;    // normalized start time in the target
    bool canTransitionToSelf = false;
};

// Shared, immutable once loaded.
class AnimatorController {
public:
    explicit AnimatorController(std::string name) : name_(std::move(name)) {}

    // The controller at "<path>.controller" (path without extension), parsed
    // once and cached while its text stays cached; its clips load by path.
    // Null (logged) when missing or unreadable.
    static std::shared_ptr<AnimatorController> Load(const std::string& path);
    // Parses controller text; problems that skip an item are appended. Null
    // when the text is not a JSON object or has no state.
    static std::shared_ptr<AnimatorController> Parse(const std::string& text, const std::string& name,
                                                     std::vector<std::string>& problems);

    const std::string& Name() const { return name_; }
    const std::vector<AnimatorParameter>& Parameters() const { return parameters_; }
    const std::vector<AnimatorState>& States() const { return states_; }
    const std::vector<AnimatorTransition>& Transitions() const { return transitions_; }
    int DefaultState() const { return defaultState_; }
    // Indexes, or -1.
    int FindState(const std::string& name) const;
    int FindParameter(const std::string& name) const;

    // Building controllers in code (tests, tools). Indexes refer to the
    // lists as built so far.
    int AddParameter(AnimatorParameter parameter);
    int AddState(AnimatorState state);
    void AddTransition(AnimatorTransition transition);
    void SetDefaultState(int index) { defaultState_ = index; }

private:
    std::string name_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
    int defaultState_ = 0;
};

}  // namespace Engine
