/*
 * Turns clip text into curves and events, and samples curves at a given time. Parse builds the
 * clip: ReadCurve and ReadEvent handle one list entry each, and ReadKeyValue handles one key. Bad
 * entries are skipped with a line in `problems`, so one mistake does not cost the whole clip.
 * Sampling relies on what ReadCurve establishes: times in ascending order, one value per time, and
 * a single kind and dims for all keys. CanDeliver tells whether a curve fits a property type and
 * should be asked before Sample, which does not check the match itself.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationJson.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Resources.h"

namespace Engine {

using AnimJson::Json;
using AnimJson::Problems;

// ----- curves -----

bool AnimationCurve::CanDeliver(AnimValueType type) const {
    // Number curves must match the component count exactly, with two exceptions: a colour also
    // takes three numbers (Sample fills in alpha), and a flag takes a single number. So [r, g, b]
    // keys fit both Vec3 and Color, while "#RRGGBB" keys have dims 4 and fit only Color.
    switch (type) {
        case AnimValueType::Float: return kind == KeyKind::Number && dims == 1;
        case AnimValueType::Vec2: return kind == KeyKind::Number && dims == 2;
        case AnimValueType::Vec3: return kind == KeyKind::Number && dims == 3;
        case AnimValueType::Color: return kind == KeyKind::Number && (dims == 3 || dims == 4);
        case AnimValueType::Bool: return kind == KeyKind::Bool || (kind == KeyKind::Number && dims == 1);
        case AnimValueType::Sprite: return kind == KeyKind::Sprite;
    }
    return false;
}

void AnimationCurve::Sample(float time, AnimValueType type, AnimValue& out) const {
    out.type = type;
    // Without keys only `type` is set; the rest of `out` keeps what the caller had in it.
    if (times.empty()) return;
    // The last key at or before `time` (or the first key).
    size_t i = static_cast<size_t>(std::upper_bound(times.begin(), times.end(), time) - times.begin());
    // `i` is the first key later than `time`. With times 0, 1, 3 and time 2, i is 2, so lo is 1
    // and hi is 2. Before the first key i is 0 and lo stays on it; past the end hi is capped at
    // the last key. When two keys share a time, lo is the later one, which gives a clean jump.
    size_t lo = i == 0 ? 0 : i - 1;
    size_t hi = std::min(lo + 1, times.size() - 1);
    if (kind == KeyKind::Sprite) {
        out.sprite = values[lo].sprite;
        return;
    }
    if (kind == KeyKind::Bool) {
        out.b = values[lo].b;
        return;
    }
    Vec4 v = values[lo].v;
    // Blending needs a key on both sides; outside the key range, and for Step curves, the value at
    // lo is held.
    if (i > 0 && i < times.size() && interpolation != CurveInterpolation::Step) {
        const float span = times[hi] - times[lo];
        float u = span > 0.0f ? (time - times[lo]) / span : 1.0f;
        u = std::clamp(u, 0.0f, 1.0f);
        // Eases in and out with zero slope at both keys: u 0.25 becomes 0.0625 * 2.5 = 0.156, and
        // 0.5 stays 0.5.
        if (interpolation == CurveInterpolation::Smooth) u = u * u * (3.0f - 2.0f * u);
        v = values[lo].v + (values[hi].v - values[lo].v) * u;
    }
    // A number curve driving a flag is blended first and then cut at 0.5, so a linear curve from 0
    // to 1 switches on halfway between its keys, whereas a Step curve switches at the key.
    if (type == AnimValueType::Bool) {
        out.b = v.x >= 0.5f;
        return;
    }
    out.v = v;
    if (type == AnimValueType::Color && dims == 3) out.v.w = 1.0f;
}

// ----- clip -----

AnimationClip::AnimationClip(std::string name, float lengthSeconds, bool loop)
    : name_(std::move(name)), length_(std::max(0.0f, lengthSeconds)), loop_(loop) {}

// Nothing is sorted or checked here; curves from Parse were already ordered by ReadCurve.
void AnimationClip::AddCurve(AnimationCurve curve) { curves_.push_back(std::move(curve)); }

void AnimationClip::AddEvent(AnimationEvent event) {
    // upper_bound places the event behind others of equal time, which keeps ties in the order they
    // were added. The position is found before the move, while `event` is still intact.
    auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(at, std::move(event));
}

std::shared_ptr<AnimationClip> AnimationClip::Load(const std::string& path) {
    return AnimJson::LoadCached<AnimationClip>(path, ".anim", "Animation clip", &AnimationClip::Parse);
}

namespace {

// One key value; false (with a problem) when it has no supported form.
bool ReadKeyValue(const Json& v, AnimationCurve::KeyKind& kind, int& dims, AnimValue& out, std::string& problem) {
    // Every path that returns true has set `kind` and `dims`, and ReadCurve depends on that
    // because its `kind` starts uninitialised. A true result can still come with text in
    // `problem`, which means the key is kept but should be reported.
    if (v.is_boolean()) {
        kind = AnimationCurve::KeyKind::Bool;
        dims = 1;
        out.type = AnimValueType::Bool;
        out.b = v.get<bool>();
        return true;
    }
    if (v.is_number()) {
        kind = AnimationCurve::KeyKind::Number;
        dims = 1;
        out.type = AnimValueType::Float;
        out.v.x = v.get<float>();
        return true;
    }
    if (v.is_array()) {
        if (v.size() < 2 || v.size() > 4) {
            problem = "a vector key needs 2 to 4 numbers, got " + AnimJson::Short(v);
            return false;
        }
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) {
                problem = "a vector key holds numbers only, got " + AnimJson::Short(v);
                return false;
            }
            // Components beyond the list stay at the zeros of the fresh AnimValue that ReadCurve
            // passes in.
            out.v[static_cast<int>(i)] = v[i].get<float>();
        }
        kind = AnimationCurve::KeyKind::Number;
        dims = static_cast<int>(v.size());
        return true;
    }
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        float rgba[4];
        // A leading '#' alone decides between colour and sprite path, so a malformed colour is
        // rejected rather than looked up as a sprite.
        if (!s.empty() && s[0] == '#') {
            if (!AnimJson::HexColor(s, rgba)) {
                problem = "bad colour " + AnimJson::Short(v) + " (expected \"#RRGGBB\" or \"#RRGGBBAA\")";
                return false;
            }
            kind = AnimationCurve::KeyKind::Number;
            dims = 4;
            out.v = Vec4(rgba[0], rgba[1], rgba[2], rgba[3]);
            return true;
        }
        kind = AnimationCurve::KeyKind::Sprite;
        dims = 1;
        out.type = AnimValueType::Sprite;
        if (!Resources::Exists(s, ResourceKind::Sprite)) {
            problem = "missing sprite '" + s + "'";
            return true;  // the key still clears the sprite at its time
        }
        out.sprite = Resources::Load<Sprite>(s);
        return true;
    }
    // Null shares kind and dims with sprite paths, so both can be mixed in one curve.
    if (v.is_null()) {
        kind = AnimationCurve::KeyKind::Sprite;
        dims = 1;
        out.type = AnimValueType::Sprite;
        return true;
    }
    problem = "unsupported key value " + AnimJson::Short(v);
    return false;
}

// False drops the whole curve. On true, `curve` holds at least one key, which is why Parse may
// call times.back() without a check.
bool ReadCurve(const Json& c, const std::string& where, AnimationCurve& curve, Problems& problems) {
    if (!c.is_object()) {
        problems.push_back(where + "expected an object, got " + AnimJson::Short(c));
        return false;
    }
    AnimJson::CheckKeys(c, {"path", "component", "property", "keys", "interp"}, where, problems);
    AnimJson::ReadString(c, "path", curve.path, where, problems);
    AnimJson::ReadString(c, "component", curve.component, where, problems);
    AnimJson::ReadString(c, "property", curve.property, where, problems);
    if (curve.property.empty()) {
        problems.push_back(where + "has no \"property\"");
        return false;
    }
    std::string interp = "linear";
    AnimJson::ReadString(c, "interp", interp, where, problems);
    if (interp == "step") curve.interpolation = CurveInterpolation::Step;
    else if (interp == "smooth") curve.interpolation = CurveInterpolation::Smooth;
    else if (interp == "linear") curve.interpolation = CurveInterpolation::Linear;
    else problems.push_back(where + "unknown \"interp\" '" + interp + "' (step, linear, smooth); linear is used");
    auto keys = c.find("keys");
    if (keys == c.end() || !keys->is_array() || keys->empty()) {
        problems.push_back(where + "needs a non-empty \"keys\" list of [time, value]");
        return false;
    }
    // Times and values are collected as pairs so that sorting cannot separate them.
    std::vector<std::pair<float, AnimValue>> read;
    bool first = true;
    for (size_t k = 0; k < keys->size(); ++k) {
        const Json& key = (*keys)[k];
        const std::string kw = where + "key " + std::to_string(k) + ": ";
        const Json* tj = nullptr;
        const Json* vj = nullptr;
        if (key.is_array() && key.size() == 2) {
            tj = &key[0];
            vj = &key[1];
        } else if (key.is_object() && key.contains("time") && key.contains("value")) {
            tj = &key["time"];
            vj = &key["value"];
        }
        // Catches both an unrecognised key shape, where tj is still null, and a time that is not a
        // number.
        if (!tj || !tj->is_number()) {
            problems.push_back(kw + "expected [time, value], got " + AnimJson::Short(key));
            continue;
        }
        AnimationCurve::KeyKind kind;
        int dims = 1;
        AnimValue value;
        std::string problem;
        if (!ReadKeyValue(*vj, kind, dims, value, problem)) {
            problems.push_back(kw + problem);
            continue;
        }
        if (!problem.empty()) problems.push_back(kw + problem);
        // The first usable key, not necessarily key 0, fixes kind and dims for the curve. After
        // [0, [1, 2]], a key [1, 5] is skipped because its dims is 1 instead of 2. Sample relies
        // on this when it blends neighbouring keys.
        if (first) {
            curve.kind = kind;
            curve.dims = dims;
            first = false;
        } else if (kind != curve.kind || dims != curve.dims) {
            problems.push_back(kw + "value " + AnimJson::Short(*vj) + " differs in kind from the first key; skipped");
            continue;
        }
        read.emplace_back(tj->get<float>(), std::move(value));
    }
    if (read.empty()) {
        problems.push_back(where + "has no usable key");
        return false;
    }
    // The sort must be stable: for keys at the same time, the one written last in the file is the
    // one Sample holds from that time on.
    std::stable_sort(read.begin(), read.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [t, v] : read) {
        curve.times.push_back(t);
        curve.values.push_back(std::move(v));
    }
    return true;
}

bool ReadEvent(const Json& e, const std::string& where, AnimationEvent& event, Problems& problems) {
    if (!e.is_object()) {
        problems.push_back(where + "expected an object, got " + AnimJson::Short(e));
        return false;
    }
    AnimJson::CheckKeys(e, {"time", "function", "string", "int", "float", "object"}, where, problems);
    // The presence test comes first because operator[] on a const JSON object must not be used
    // with a missing key.
    if (!e.contains("time") || !e["time"].is_number()) {
        problems.push_back(where + "needs a numeric \"time\"");
        return false;
    }
    event.time = e["time"].get<float>();
    AnimJson::ReadString(e, "function", event.functionName, where, problems);
    if (event.functionName.empty()) {
        problems.push_back(where + "needs a \"function\" name");
        return false;
    }
    AnimJson::ReadString(e, "string", event.stringParameter, where, problems);
    AnimJson::ReadInt(e, "int", event.intParameter, where, problems);
    AnimJson::ReadNumber(e, "float", event.floatParameter, where, problems);
    AnimJson::ReadString(e, "object", event.objectParameter, where, problems);
    return true;
}

}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::Parse(const std::string& text, const std::string& name, Problems& problems) {
    Json j;
    std::string error;
    if (!AnimJson::ParseObject(text, j, error)) {
        problems.push_back(error);
        return nullptr;
    }
    AnimJson::CheckKeys(j, {"length", "loop", "curves", "events"}, "", problems);
    auto clip = std::make_shared<AnimationClip>(name, 0.0f, false);
    // A negative value marks the length as not given, so a negative length in the file also falls
    // back to the last time.
    float length = -1.0f;
    AnimJson::ReadNumber(j, "length", length, "", problems);
    AnimJson::ReadBool(j, "loop", clip->loop_, "", problems);
    float lastTime = 0.0f;
    if (auto curves = j.find("curves"); curves != j.end()) {
        if (!curves->is_array()) {
            problems.push_back("\"curves\" must be a list");
        } else {
            for (size_t i = 0; i < curves->size(); ++i) {
                AnimationCurve curve;
                if (!ReadCurve((*curves)[i], "curve " + std::to_string(i) + ": ", curve, problems)) continue;
                lastTime = std::max(lastTime, curve.times.back());
                clip->AddCurve(std::move(curve));
            }
        }
    }
    // Events wait here until the length is known, since it may depend on the last event itself.
    std::vector<AnimationEvent> events;
    if (auto list = j.find("events"); list != j.end()) {
        if (!list->is_array()) {
            problems.push_back("\"events\" must be a list");
        } else {
            for (size_t i = 0; i < list->size(); ++i) {
                AnimationEvent event;
                if (!ReadEvent((*list)[i], "event " + std::to_string(i) + ": ", event, problems)) continue;
                lastTime = std::max(lastTime, event.time);
                events.push_back(std::move(event));
            }
        }
    }
    // With keys up to 1.0, an event at 1.5 and no length, the clip lasts 1.5 s. An explicit length
    // wins even when keys lie beyond it; those keys are kept.
    clip->length_ = length >= 0.0f ? length : lastTime;
    for (AnimationEvent& e : events) {
        if (e.time < 0.0f || e.time > clip->length_) {
            problems.push_back("event '" + e.functionName + "' at " + std::to_string(e.time) + " s lies outside the clip (0 to " +
                               std::to_string(clip->length_) + " s); moved inside");
            // Must happen before AddEvent, which sorts by time. In a clip of 1 s, an event at 1.2
            // moves to 1 and one at -0.1 moves to 0.
            e.time = std::clamp(e.time, 0.0f, clip->length_);
        }
        clip->AddEvent(std::move(e));
    }
    return clip;
}

}  // namespace Engine
