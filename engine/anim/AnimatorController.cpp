/*
 * Builds an animator controller out of JSON and answers name lookups on it. Load goes through the
 * shared cache, which calls Parse. Parse reads parameters, then states, then transitions, because
 * transitions are stored with indices into the other two lists. Each Read function fills one entry
 * and returns false when it must be dropped, so a bad entry costs a message and not the whole
 * controller. Text that is no object or yields no state gives null.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationJson.h"

namespace Engine {

using AnimJson::Json;
using AnimJson::Problems;

// Linear search giving the first match, or -1. Transitions and the Animator store this index
// instead of the name, so entries must keep their position once added.
int AnimatorController::FindState(const std::string& name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(const std::string& name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

// Appends without checking for a duplicate name; Parse checks before it calls. A second entry of
// the same name could not be reached through FindParameter.
int AnimatorController::AddParameter(AnimatorParameter parameter) {
    parameters_.push_back(std::move(parameter));
    return static_cast<int>(parameters_.size()) - 1;
}

int AnimatorController::AddState(AnimatorState state) {
    states_.push_back(std::move(state));
    return static_cast<int>(states_.size()) - 1;
}

void AnimatorController::AddTransition(AnimatorTransition transition) { transitions_.push_back(std::move(transition)); }

// The cache keeps one parsed object per path, so callers asking for the same path share it until
// the text is reloaded.
std::shared_ptr<AnimatorController> AnimatorController::Load(const std::string& path) {
    return AnimJson::LoadCached<AnimatorController>(path, ".controller", "Animator controller", &AnimatorController::Parse);
}

namespace {

// False drops the parameter: not an object, no name or no valid type. A default of the wrong type
// only adds a problem, and the parameter stays with the default it was constructed with.
bool ReadParameter(const Json& p, const std::string& where, AnimatorParameter& out, Problems& problems) {
    if (!p.is_object()) {
        problems.push_back(where + "expected an object, got " + AnimJson::Short(p));
        return false;
    }
    AnimJson::CheckKeys(p, {"name", "type", "default"}, where, problems);
    AnimJson::ReadString(p, "name", out.name, where, problems);
    if (out.name.empty()) {
        problems.push_back(where + "needs a \"name\"");
        return false;
    }
    std::string type;
    AnimJson::ReadString(p, "type", type, where, problems);
    if (type == "bool") out.type = AnimatorParameterType::Bool;
    else if (type == "int") out.type = AnimatorParameterType::Int;
    else if (type == "float") out.type = AnimatorParameterType::Float;
    else if (type == "trigger") out.type = AnimatorParameterType::Trigger;
    else {
        problems.push_back(where + "\"type\" must be bool, int, float or trigger, got '" + type + "'");
        return false;
    }
    switch (out.type) {
        // A trigger is kept as a bool, so a default of true starts it set.
        case AnimatorParameterType::Bool:
        case AnimatorParameterType::Trigger: AnimJson::ReadBool(p, "default", out.defaultBool, where, problems); break;
        case AnimatorParameterType::Int: AnimJson::ReadInt(p, "default", out.defaultInt, where, problems); break;
        case AnimatorParameterType::Float: AnimJson::ReadNumber(p, "default", out.defaultFloat, where, problems); break;
    }
    return true;
}

bool ReadState(const Json& s, const std::string& where, AnimatorState& out, Problems& problems) {
    if (!s.is_object()) {
        problems.push_back(where + "expected an object, got " + AnimJson::Short(s));
        return false;
    }
    AnimJson::CheckKeys(s, {"name", "clip", "speed", "loop"}, where, problems);
    AnimJson::ReadString(s, "name", out.name, where, problems);
    if (out.name.empty()) {
        problems.push_back(where + "needs a \"name\"");
        return false;
    }
    std::string clip;
    AnimJson::ReadString(s, "clip", clip, where, problems);
    if (!clip.empty()) {
        // A clip that can't be loaded still leaves a valid state, so transitions naming that state
        // resolve. The Animator treats such a state as one second long.
        out.clip = AnimationClip::Load(clip);
        if (!out.clip) problems.push_back(where + "state '" + out.name + "': missing clip '" + clip + "'; the state is empty");
    }
    AnimJson::ReadNumber(s, "speed", out.speed, where, problems);
    // loopOverride is written only when the key is present. 1 or 0 then decides looping in
    // Animator::Loops, whatever the clip says.
    if (s.contains("loop")) {
        bool loop = false;
        AnimJson::ReadBool(s, "loop", loop, where, problems);
        out.loopOverride = loop ? 1 : 0;
    }
    return true;
}

// Resolves the parameter first, since its type decides which modes are allowed and whether a value
// is needed. False makes ReadTransition drop the whole transition.
bool ReadCondition(const Json& c, const AnimatorController& ctl, const std::string& where, AnimatorCondition& out, Problems& problems) {
    if (!c.is_object()) {
        problems.push_back(where + "expected an object, got " + AnimJson::Short(c));
        return false;
    }
    AnimJson::CheckKeys(c, {"parameter", "mode", "value"}, where, problems);
    std::string name, mode;
    AnimJson::ReadString(c, "parameter", name, where, problems);
    AnimJson::ReadString(c, "mode", mode, where, problems);
    out.parameter = ctl.FindParameter(name);
    if (out.parameter < 0) {
        problems.push_back(where + "unknown parameter '" + name + "'");
        return false;
    }
    const AnimatorParameterType type = ctl.Parameters()[static_cast<size_t>(out.parameter)].type;
    bool ok = false;
    switch (type) {
        case AnimatorParameterType::Bool:
            if (mode == "true") out.mode = ConditionMode::True, ok = true;
            else if (mode == "false") out.mode = ConditionMode::False, ok = true;
            break;
        case AnimatorParameterType::Trigger:
            // "mode" may be left out for a trigger, and "true" means the same. Storing Trigger and
            // not True matters: Animator::Evaluate clears only parameters tested in Trigger mode.
            if (mode == "trigger" || mode == "true" || mode.empty()) out.mode = ConditionMode::Trigger, ok = true;
            break;
        case AnimatorParameterType::Int:
            if (mode == "equals") out.mode = ConditionMode::Equals, ok = true;
            else if (mode == "notequals") out.mode = ConditionMode::NotEquals, ok = true;
            else if (mode == "greater") out.mode = ConditionMode::Greater, ok = true;
            else if (mode == "less") out.mode = ConditionMode::Less, ok = true;
            break;
        case AnimatorParameterType::Float:
            if (mode == "greater") out.mode = ConditionMode::Greater, ok = true;
            else if (mode == "less") out.mode = ConditionMode::Less, ok = true;
            break;
    }
    if (!ok) {
        problems.push_back(where + "mode '" + mode + "' does not apply to parameter '" + name + "'");
        return false;
    }
    if (type == AnimatorParameterType::Int || type == AnimatorParameterType::Float) {
        // A number comparison needs something to compare with, so a missing value is refused. Bool
        // and trigger conditions need none, and a "value" given there is not read.
        if (!c.contains("value")) {
            problems.push_back(where + "mode '" + mode + "' needs a \"value\"");
            return false;
        }
        AnimJson::ReadNumber(c, "value", out.threshold, where, problems);
    }
    return true;
}

// Both state names become indices, so the states must be in `ctl` before the first transition is
// read.
bool ReadTransition(const Json& t, const AnimatorController& ctl, const std::string& where, AnimatorTransition& out, Problems& problems) {
    if (!t.is_object()) {
        problems.push_back(where + "expected an object, got " + AnimJson::Short(t));
        return false;
    }
    AnimJson::CheckKeys(t, {"from", "to", "conditions", "exitTime", "duration", "offset", "canTransitionToSelf"}, where, problems);
    std::string from, to;
    AnimJson::ReadString(t, "from", from, where, problems);
    AnimJson::ReadString(t, "to", to, where, problems);
    // This name is taken before the lookup, so a state called "Any State" can't be named as a
    // source.
    if (from == "Any State") {
        out.from = AnimatorTransition::kAnyState;
    } else {
        out.from = ctl.FindState(from);
        if (out.from < 0) {
            problems.push_back(where + "unknown source state '" + from + "'");
            return false;
        }
    }
    out.to = ctl.FindState(to);
    if (out.to < 0) {
        problems.push_back(where + "unknown target state '" + to + "'");
        return false;
    }
    // A null exit time counts as absent. hasExitTime records presence separately, so 0 remains a
    // usable exit time.
    if (t.contains("exitTime") && !t["exitTime"].is_null()) {
        out.hasExitTime = true;
        AnimJson::ReadNumber(t, "exitTime", out.exitTime, where, problems);
    }
    AnimJson::ReadNumber(t, "duration", out.duration, where, problems);
    AnimJson::ReadNumber(t, "offset", out.offset, where, problems);
    AnimJson::ReadBool(t, "canTransitionToSelf", out.canTransitionToSelf, where, problems);
    if (auto list = t.find("conditions"); list != t.end() && !list->is_null()) {
        if (!list->is_array()) {
            problems.push_back(where + "\"conditions\" must be a list");
            return false;
        }
        for (size_t i = 0; i < list->size(); ++i) {
            AnimatorCondition c;
            // One bad condition drops the transition; keeping the rest would let it fire with
            // fewer tests than written.
            if (!ReadCondition((*list)[i], ctl, where + "condition " + std::to_string(i) + ": ", c, problems)) return false;
            out.conditions.push_back(c);
        }
    }
    // With nothing to test, ChooseTransition would take it on the first step in its source state.
    if (out.conditions.empty() && !out.hasExitTime) {
        problems.push_back(where + "has neither a condition nor an exit time; skipped");
        return false;
    }
    return true;
}

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::Parse(const std::string& text, const std::string& name, Problems& problems) {
    Json j;
    std::string error;
    if (!AnimJson::ParseObject(text, j, error)) {
        problems.push_back(error);
        return nullptr;
    }
    AnimJson::CheckKeys(j, {"parameters", "defaultState", "states", "transitions"}, "", problems);
    auto ctl = std::make_shared<AnimatorController>(name);
    // Gives the list under `key`, or null when it is absent, null or of another type, the last
    // with a message. The pointer refers into `j`, which lives until Parse returns.
    auto list = [&](const char* key) -> const Json* {
        auto it = j.find(key);
        if (it == j.end() || it->is_null()) return nullptr;
        if (!it->is_array()) {
            problems.push_back(std::string("\"") + key + "\" must be a list");
            return nullptr;
        }
        return &*it;
    };
    if (const Json* params = list("parameters")) {
        for (size_t i = 0; i < params->size(); ++i) {
            AnimatorParameter p;
            const std::string where = "parameter " + std::to_string(i) + ": ";
            // Messages count positions in the file, not stored indices: if entry 1 of three is
            // dropped, entry 2 is stored at index 1.
            if (!ReadParameter((*params)[i], where, p, problems)) continue;
            if (ctl->FindParameter(p.name) >= 0) {
                problems.push_back(where + "'" + p.name + "' is declared twice; the first is kept");
                continue;
            }
            ctl->AddParameter(std::move(p));
        }
    }
    if (const Json* states = list("states")) {
        for (size_t i = 0; i < states->size(); ++i) {
            AnimatorState s;
            const std::string where = "state " + std::to_string(i) + ": ";
            if (!ReadState((*states)[i], where, s, problems)) continue;
            if (ctl->FindState(s.name) >= 0) {
                problems.push_back(where + "'" + s.name + "' is declared twice; the first is kept");
                continue;
            }
            ctl->AddState(std::move(s));
        }
    }
    // A controller returned by Parse thus has at least one state for the Animator to start in.
    if (ctl->States().empty()) {
        problems.push_back("has no state");
        return nullptr;
    }
    // Looked up once the states are stored. An absent or unknown name leaves the controller's
    // default index untouched.
    std::string defaultState;
    AnimJson::ReadString(j, "defaultState", defaultState, "", problems);
    if (!defaultState.empty()) {
        int index = ctl->FindState(defaultState);
        if (index < 0) problems.push_back("unknown \"defaultState\" '" + defaultState + "'; the first state is used");
        else ctl->SetDefaultState(index);
    }
    if (const Json* transitions = list("transitions")) {
        for (size_t i = 0; i < transitions->size(); ++i) {
            AnimatorTransition t;
            // Transitions keep their file order, and that order is their priority:
            // ChooseTransition takes the first that holds, among the any-state ones and then among
            // those of the current state.
            if (ReadTransition((*transitions)[i], *ctl, "transition " + std::to_string(i) + ": ", t, problems))
                ctl->AddTransition(std::move(t));
        }
    }
    return ctl;
}

}  // namespace Engine
