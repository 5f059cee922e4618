/*
 * Loads the state machine's JSON assets, with what they refer to, into shared objects, and checks
 * such files for the content validator. The public loaders go through LoadAs to Load, which
 * returns a cached asset or reads the file, builds the object its type names, caches it and then
 * loads its references the same way. Problems at load are logged once and leave a gap, such as an
 * empty pointer or a skipped entry; Check reads the files by itself and returns its findings as
 * text. The field codec at the end lets a scene field name a state by path.
 */
#include "activities/statemachine/StateAssetStore.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <limits>
#include <map>
#include <set>

#include "activities/statemachine/CustomEnum.h"
#include "activities/statemachine/EventDetection.h"
#include "activities/statemachine/PlaySound.h"
#include "activities/statemachine/State.h"
#include "activities/statemachine/TimerDetection.h"
#include "activities/statemachine/actoinSetTimer.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/scene/ContentValidator.h"
#include "engine/scene/Resources.h"
#include "engine/scene/TextAsset.h"

namespace StatePattern {
namespace {

using Json = nlohmann::json;
constexpr const char* kExt = ".asset";

// What a reference may point at.
enum class Kind { State, Action, Decision, Event, Unknown };

// An asset's "type", or "" when it is missing or not a string (value()
// would throw on a number and end the app).
std::string TypeOf(const Json& j) {
    const auto it = j.find("type");
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The longest wait a timer holds: its seconds are a float.
constexpr double kLongestTimer = std::numeric_limits<float>::max();

std::string Seconds(double s) {
    // %g keeps six significant digits, so the longest timer reads 3.40282e+38; 32 characters are
    // enough for such text.
    char text[32];
    std::snprintf(text, sizeof text, "%g", s);
    return text;
}

// A new type needs an entry here and a branch in Load, whose last branch turns whatever is left
// into a CustomEnum.
Kind KindOfType(const std::string& type) {
    if (type == "State") return Kind::State;
    if (type == "actoinSetTimer" || type == "PlaySound") return Kind::Action;
    if (type == "TimerDetection" || type == "EventDetection") return Kind::Decision;
    if (type == "CustomEnum") return Kind::Event;
    return Kind::Unknown;
}

const char* KindName(Kind k) {
    switch (k) {
        case Kind::State: return "a state";
        case Kind::Action: return "an action";
        case Kind::Decision: return "a decision";
        case Kind::Event: return "an event name (CustomEnum)";
        default: return "an asset";
    }
}

// Assets loaded so far, by path. An unload retires them instead of freeing
// them: states refer to each other in cycles and live drivers may still run
// them. At exit the cycles are cut so everything is freed.
struct Cache {
    std::map<std::string, std::shared_ptr<AuthoredAsset>> live;
    std::vector<std::shared_ptr<AuthoredAsset>> retired;
    std::set<std::string> warned;
    bool hooked = false;
    ~Cache() {
        auto cut = [](const std::shared_ptr<AuthoredAsset>& a) {
            // States are linked through their transitions; clearing these breaks the cycles, so
            // the shared pointers can count down to zero.
            if (auto* s = dynamic_cast<State*>(a.get())) s->transitions.clear();
        };
        for (auto& [p, a] : live) cut(a);
        for (auto& a : retired) cut(a);
    }
};

Cache& C() {
    static Cache cache;
    // The unload hook is added on the first call only. It empties live, so the next request for a
    // path reads the file again, and warned, so a problem that is still there is logged again.
    if (!cache.hooked) {
        cache.hooked = true;
        Engine::Resources::AddUnloadHook([] {
            Cache& c = C();
            for (auto& [p, a] : c.live) c.retired.push_back(a);
            c.live.clear();
            c.warned.clear();
        });
    }
    return cache;
}

void WarnOnce(const std::string& path, const std::string& what) {
    // insert reports true only for a new entry, so the same text is logged once per asset until an
    // unload, while different problems of one asset are each logged.
    if (C().warned.insert(path + "|" + what).second) Engine::Log::Warning("State asset '" + path + "': " + what);
}

// A timer's seconds as a float: a wait below 0 starts none (0 s), one longer
// than a float holds (it would turn into infinity) is the longest there is.
float TimerSeconds(const std::string& path, double seconds) {
    if (seconds < 0) {
        WarnOnce(path, "'timer' " + Seconds(seconds) + " s is below 0; the timer ends at once");
        return 0.0f;
    }
    // Compared as a double, before the cast, because a value such as 1e39 is outside a float's
    // range.
    if (seconds > kLongestTimer) {
        WarnOnce(path, "'timer' " + Seconds(seconds) + " s is longer than a timer holds; it waits " + Seconds(kLongestTimer) + " s");
        return std::numeric_limits<float>::max();
    }
    return static_cast<float>(seconds);
}

bool ParseText(const std::string& text, Json& out) {
    // No callback, no exceptions, comments allowed: bad syntax gives a discarded value instead of
    // a throw. Valid JSON that is not an object, such as a list, is refused too.
    out = Json::parse(text, nullptr, false, true);
    return !out.is_discarded() && out.is_object();
}

// Declared early because Load and the helpers below call each other.
std::shared_ptr<AuthoredAsset> Load(const std::string& path, Kind want);

template <class T>
std::shared_ptr<T> LoadAs(const std::string& path, Kind want) {
    std::shared_ptr<AuthoredAsset> a = Load(path, want);
    std::shared_ptr<T> out = std::dynamic_pointer_cast<T>(a);
    // Needed for cached assets, which Load returns without looking at want: a path loaded as an
    // action and then asked for as a state ends here. After a failed Load the pointer is empty and
    // the reason already logged.
    if (a && !out) WarnOnce(path, std::string("is not ") + KindName(want));
    return out;
}

std::vector<std::shared_ptr<Action>> ActionList(const std::string& owner, const Json& j, const char* field) {
    std::vector<std::shared_ptr<Action>> out;
    if (!j.contains(field)) return out;
    if (!j[field].is_array()) {
        WarnOnce(owner, std::string("'") + field + "' is not a list");
        return out;
    }
    // Entries that cannot be loaded are dropped and the rest keep their order, so the result holds
    // no empty pointers.
    for (const Json& e : j[field]) {
        if (!e.is_string()) {
            WarnOnce(owner, std::string("an entry of '") + field + "' is not a path");
            continue;
        }
        if (auto a = LoadAs<Action>(e.get<std::string>(), Kind::Action)) out.push_back(a);
    }
    return out;
}

// The state must already have its path, for the warnings, and be in the cache, since a next state
// may lead back to it.
void FillState(State& s, const Json& j) {
    s.enterActions = ActionList(s.path, j, "enterActions");
    s.exitActions = ActionList(s.path, j, "exitActions");
    s.actions = ActionList(s.path, j, "actions");
    if (!j.contains("transitions")) return;
    if (!j["transitions"].is_array()) {
        WarnOnce(s.path, "'transitions' is not a list");
        return;
    }
    for (const Json& t : j["transitions"]) {
        // An entry that is not an object leaves tr empty and so fails the check below. Unreadable
        // actions do not: the transition stays, with a shorter list.
        Transition tr;
        if (t.is_object()) {
            if (t.contains("decision") && t["decision"].is_string())
                tr.decision = LoadAs<Decision>(t["decision"].get<std::string>(), Kind::Decision);
            if (t.contains("nextState") && t["nextState"].is_string())
                tr.nextState = LoadAs<State>(t["nextState"].get<std::string>(), Kind::State);
            tr.actions = ActionList(s.path, t, "actions");
        }
        // A transition that cannot be decided or leads nowhere is left out.
        if (!tr.decision || !tr.nextState) {
            WarnOnce(s.path, "a transition without a readable decision and next state is left out");
            continue;
        }
        s.transitions.push_back(std::move(tr));
    }
}

// Returns null when the file is missing, is not a JSON object or is of another kind than want.
// Such failures are not cached, so a later request tries the file again.
std::shared_ptr<AuthoredAsset> Load(const std::string& path, Kind want) {
    Cache& c = C();
    // May return a state whose lists are still being filled, when a reference leads back to it
    // during its own load.
    if (auto it = c.live.find(path); it != c.live.end()) return it->second;
    std::shared_ptr<Engine::TextAsset> text = Engine::Resources::LoadText(path + kExt);
    Json j;
    if (!text || !ParseText(text->text, j)) {
        WarnOnce(path, text ? "not a JSON object" : "missing");
        return nullptr;
    }
    const std::string type = TypeOf(j);
    const Kind kind = KindOfType(type);
    // After this check only known types are left, since no caller asks for Unknown.
    if (kind != want) {
        WarnOnce(path, "is " + std::string(KindName(kind)) + " ('" + type + "'), expected " + KindName(want));
        return nullptr;
    }
    std::shared_ptr<AuthoredAsset> asset;
    if (type == "State") {
        auto s = std::make_shared<State>();
        asset = s;
    } else if (type == "actoinSetTimer") {
        auto a = std::make_shared<actoinSetTimer>();
        // Without a number the action keeps the timer it was built with.
        if (j.contains("timer") && j["timer"].is_number()) a->timer = TimerSeconds(path, j["timer"].get<double>());
        else WarnOnce(path, "'timer' is not a number of seconds");
        asset = a;
    } else if (type == "PlaySound") {
        auto a = std::make_shared<PlaySound>();
        if (j.contains("clip") && j["clip"].is_string()) a->clip = Engine::Resources::Load<Engine::AudioClip>(j["clip"].get<std::string>());
        if (!a->clip) WarnOnce(path, "no readable 'clip'; the action stays silent");
        asset = a;
    } else if (type == "TimerDetection") {
        asset = std::make_shared<TimerDetection>();
    } else if (type == "EventDetection") {
        asset = std::make_shared<EventDetection>();
    } else {
        asset = std::make_shared<CustomEnum>();
    }
    // Set before the references are read, because FillState puts the path in its warnings.
    // EventDetection later compares an event's text with the name.
    asset->path = path;
    asset->name = Engine::Resources::NameOf(path);
    // Cached before its references are read: states may lead to each other.
    c.live[path] = asset;
    if (auto* s = dynamic_cast<State*>(asset.get())) FillState(*s, j);
    if (auto* d = dynamic_cast<EventDetection*>(asset.get())) {
        if (j.contains("Trigger") && j["Trigger"].is_string())
            d->Trigger = LoadAs<CustomEnum>(j["Trigger"].get<std::string>(), Kind::Event);
        if (!d->Trigger) WarnOnce(path, "no readable 'Trigger'; the decision is never true");
    }
    return asset;
}

// ----- checks for the content validator -----

void CheckRef(const std::string& root, const Json& v, Kind want, const std::string& where, std::vector<std::string>& out) {
    // Looks one level deep: the referenced file is read only for its type and its own references
    // are not followed, so states that lead to each other cause no endless loop.
    if (!v.is_string()) {
        out.push_back(where + ": expected an asset path");
        return;
    }
    const std::string ref = v.get<std::string>();
    const std::string file = Engine::Resources::FindFile(root, ref + kExt, Engine::ResourceKind::Text);
    Json j;
    std::string problem;
    if (file.empty() || !Engine::Resources::ReadJsonFile(file, j, problem)) {
        out.push_back(where + ": missing asset '" + ref + "'");
        return;
    }
    const std::string type = j.is_object() ? TypeOf(j) : "";
    if (KindOfType(type) != want)
        out.push_back(where + ": '" + ref + "' is " + KindName(KindOfType(type)) + ", expected " + KindName(want));
}

void CheckRefs(const std::string& root, const Json& j, const char* field, Kind want, const std::string& where,
               std::vector<std::string>& out) {
    if (!j.contains(field)) return;
    if (!j[field].is_array()) {
        out.push_back(where + std::string("'") + field + "' is not a list");
        return;
    }
    // where is a prefix for the message: "transition 0 " with the field "actions" gives
    // "transition 0 actions: ...".
    for (const Json& e : j[field]) CheckRef(root, e, want, where + field, out);
}

// The registration runs while static objects are set up; the comma operator drops its result and
// stores true.
const bool kCheckRegistered = (Engine::ContentValidator::RegisterFileCheck(
                                   kExt, [](const std::string& root, const std::string& file) {
                                       return StateAssetStore::Check(root, file);
                                   }),
                               true);

}  // namespace

std::shared_ptr<State> StateAssetStore::LoadState(const std::string& path) { return LoadAs<State>(path, Kind::State); }
std::shared_ptr<Action> StateAssetStore::LoadAction(const std::string& path) { return LoadAs<Action>(path, Kind::Action); }
std::shared_ptr<Decision> StateAssetStore::LoadDecision(const std::string& path) {
    return LoadAs<Decision>(path, Kind::Decision);
}
// An empty string means that no event name could be loaded.
std::string StateAssetStore::LoadEventName(const std::string& path) {
    auto e = LoadAs<CustomEnum>(path, Kind::Event);
    return e ? e->name : std::string();
}

// Returns a line for each problem found, and an empty list when there is none. An unreadable file,
// a non-object or an unknown type ends the check at once, as its fields cannot be judged.
// TimerDetection and CustomEnum have no fields to check.
std::vector<std::string> StateAssetStore::Check(const std::string& resourcesRoot, const std::string& file) {
    (void)kCheckRegistered;
    std::vector<std::string> out;
    Json j;
    std::string problem;
    if (!Engine::Resources::ReadJsonFile(resourcesRoot + file, j, problem)) return {problem};
    if (!j.is_object()) return {"not a JSON object"};
    const std::string type = TypeOf(j);
    const Kind kind = KindOfType(type);
    if (kind == Kind::Unknown) return {"unknown asset type '" + type + "'"};
    if (type == "State") {
        CheckRefs(resourcesRoot, j, "enterActions", Kind::Action, "", out);
        CheckRefs(resourcesRoot, j, "exitActions", Kind::Action, "", out);
        CheckRefs(resourcesRoot, j, "actions", Kind::Action, "", out);
        if (j.contains("transitions")) {
            if (!j["transitions"].is_array()) out.push_back("'transitions' is not a list");
            else
                for (size_t i = 0; i < j["transitions"].size(); ++i) {
                    const Json& t = j["transitions"][i];
                    const std::string where = "transition " + std::to_string(i) + " ";
                    if (!t.is_object()) {
                        out.push_back(where + "is not an object");
                        continue;
                    }
                    // A missing field is passed as null JSON, which CheckRef reports: a third
                    // transition without a decision gives "transition 2 decision: expected an
                    // asset path".
                    CheckRef(resourcesRoot, t.contains("decision") ? t["decision"] : Json(), Kind::Decision, where + "decision",
                             out);
                    CheckRef(resourcesRoot, t.contains("nextState") ? t["nextState"] : Json(), Kind::State,
                             where + "nextState", out);
                    CheckRefs(resourcesRoot, t, "actions", Kind::Action, where, out);
                }
        }
    } else if (type == "actoinSetTimer") {
        // Stricter than the loader, which accepts numbers out of range and limits them: -2 is
        // reported here but loads as 0 s.
        if (!j.contains("timer") || !j["timer"].is_number() || j["timer"].get<double>() < 0)
            out.push_back("'timer': expected a number of seconds, 0 or more");
        else if (j["timer"].get<double>() > kLongestTimer)
            out.push_back("'timer': " + Seconds(j["timer"].get<double>()) + " s is longer than a timer holds (at most " +
                          Seconds(kLongestTimer) + " s)");
    } else if (type == "PlaySound") {
        const std::string clip = j.contains("clip") && j["clip"].is_string() ? j["clip"].get<std::string>() : "";
        if (clip.empty() || Engine::Resources::FindFile(resourcesRoot, clip, Engine::ResourceKind::Clip).empty())
            out.push_back("'clip': missing audio clip '" + clip + "'");
    } else if (type == "EventDetection") {
        CheckRef(resourcesRoot, j.contains("Trigger") ? j["Trigger"] : Json(), Kind::Event, "Trigger", out);
    }
    return out;
}

}  // namespace StatePattern

namespace Engine {

// False means that ReadResourcePath refused the value, and out is then untouched. Otherwise the
// result is true, with out left empty for null, an empty path or a state that did not load.
bool FieldCodec<std::shared_ptr<StatePattern::State>>::Read(const Json& value, std::shared_ptr<StatePattern::State>& out,
                                                            FieldContext& ctx) {
    std::string path;
    bool isNull = false;
    if (!ReadResourcePath(value, path, isNull)) return false;
    out.reset();
    if (isNull || path.empty()) return true;
    // Through the context: a missing file is reported with the scene's file
    // and object; a validation run stops here (the file check reads it).
    if (!ctx.Load<TextAsset>(path + ".asset")) return true;
    out = StatePattern::StateAssetStore::LoadState(path);
    if (!out) ctx.Warn("'" + path + ".asset' is not a readable state");
    return true;
}

}  // namespace Engine
