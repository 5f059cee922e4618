/*
 * Turns timeline JSON into a TimelineAsset whose track items are ordered by time. Load passes
 * Parse to the cached loader. Parse gives each track to ReadTrack, which gives each item to
 * ReadClip or ReadSignal, and a reader that returns false drops just its own track, clip or
 * signal. All of them append to one list of problems, each message prefixed with its place in the
 * file; an entry there doesn't always mean that something was dropped. The total length is settled
 * last, because it may depend on the tracks already added.
 */
#include "engine/anim/TimelineAsset.h"

#include <algorithm>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationJson.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Resources.h"

namespace Engine {

using AnimJson::Json;
using AnimJson::Problems;

std::shared_ptr<TimelineAsset> TimelineAsset::Load(const std::string& path) {
    return AnimJson::LoadCached<TimelineAsset>(path, ".timeline", "Timeline", &TimelineAsset::Parse);
}

// Sorts its own copy of the track, so callers may pass items in any order. The sort is stable:
// items with equal times keep their list order, so starts 2, 0, 2 become 0, first 2, second 2. The
// timeline's duration isn't touched here; code that builds a timeline sets it separately.
void TimelineAsset::AddTrack(TimelineTrack track) {
    std::stable_sort(track.clips.begin(), track.clips.end(), [](const TimelineClip& a, const TimelineClip& b) { return a.start < b.start; });
    std::stable_sort(track.signals.begin(), track.signals.end(),
                     [](const TimelineSignal& a, const TimelineSignal& b) { return a.time < b.time; });
    tracks_.push_back(std::move(track));
}

// Clips are sorted by start, not by end, so the last one can't simply be taken: clips covering 0
// to 5 and 1 to 2 give 5. Without items the result is 0.
double TimelineAsset::ContentEnd() const {
    double end = 0.0;
    for (const TimelineTrack& t : tracks_) {
        for (const TimelineClip& c : t.clips) end = std::max(end, c.End());
        for (const TimelineSignal& s : t.signals) end = std::max(end, s.time);
    }
    return end;
}

namespace {

// On false, `out` may be half filled and must be thrown away, as ReadTrack does.
bool ReadClip(const Json& c, TimelineTrackType type, const std::string& where, TimelineClip& out, Problems& problems) {
    if (!c.is_object()) {
        problems.push_back(where + "expected an object, got " + AnimJson::Short(c));
        return false;
    }
    // -1 stands for "not given", so a negative duration or end in the file counts as absent too.
    // Zero is a real value.
    float start = 0.0f, duration = -1.0f, end = -1.0f;
    AnimJson::ReadNumber(c, "start", start, where, problems);
    // A negative start is moved to 0 without adding a problem here.
    out.start = std::max(0.0f, start);
    AnimJson::ReadNumber(c, "duration", duration, where, problems);
    std::string path;
    switch (type) {
        case TimelineTrackType::Animation: {
            AnimJson::CheckKeys(c, {"start", "clip", "duration", "speed"}, where, problems);
            AnimJson::ReadNumber(c, "speed", out.speed, where, problems);
            AnimJson::ReadString(c, "clip", path, where, problems);
            out.animation = path.empty() ? nullptr : AnimationClip::Load(path);
            if (!out.animation) {
                problems.push_back(where + "missing animation clip '" + path + "'");
                return false;
            }
            // Must come before the length is worked out, which divides by speed.
            if (out.speed <= 0.0f) {
                problems.push_back(where + "\"speed\" must be above 0; 1 is used");
                out.speed = 1.0f;
            }
            // A given duration is in timeline seconds and isn't scaled by speed. Otherwise the
            // whole clip plays: 3 clip seconds at speed 1.5 take 2.
            out.duration = duration >= 0.0f ? duration : out.animation->Length() / out.speed;
            return true;
        }
        case TimelineTrackType::Activation: {
            AnimJson::CheckKeys(c, {"start", "end", "duration"}, where, problems);
            AnimJson::ReadNumber(c, "end", end, where, problems);
            // "end" wins when both are given. Start 5 with end 6 lasts 1 second; an end before the
            // start gives length 0, never a negative one.
            if (end >= 0.0f) out.duration = std::max(0.0, end - out.start);
            else if (duration >= 0.0f) out.duration = duration;
            else {
                problems.push_back(where + "an activation clip needs \"end\" or \"duration\"");
                return false;
            }
            return true;
        }
        case TimelineTrackType::Audio: {
            AnimJson::CheckKeys(c, {"start", "clip", "duration", "volume", "loop"}, where, problems);
            AnimJson::ReadString(c, "clip", path, where, problems);
            AnimJson::ReadNumber(c, "volume", out.volume, where, problems);
            AnimJson::ReadBool(c, "loop", out.loop, where, problems);
            // Checked before loading so that a wrong path and a file that fails to load get
            // different messages.
            if (path.empty() || !Resources::Exists(path, ResourceKind::Clip)) {
                problems.push_back(where + "missing audio clip '" + path + "'");
                return false;
            }
            out.audio = Resources::Load<AudioClip>(path);
            if (!out.audio) {
                problems.push_back(where + "audio clip '" + path + "' could not be loaded");
                return false;
            }
            out.explicitDuration = duration >= 0.0f;
            // An endless loop has no length of its own, so it gets 0 and adds just its start to
            // ContentEnd().
            out.duration = out.explicitDuration ? duration : (out.loop ? 0.0 : out.audio->Length());
            // A notice only: the clip is kept.
            if (out.loop && !out.explicitDuration)
                problems.push_back(where + "a looping sound without \"duration\" plays until the timeline stops");
            return true;
        }
        // Signal items are read by ReadSignal, so ReadTrack never comes here with this type.
        case TimelineTrackType::Signal: break;
    }
    return false;
}

bool ReadSignal(const Json& s, const std::string& where, TimelineSignal& out, Problems& problems) {
    if (!s.is_object()) {
        problems.push_back(where + "expected an object, got " + AnimJson::Short(s));
        return false;
    }
    AnimJson::CheckKeys(s, {"time", "method", "arg"}, where, problems);
    float time = 0.0f;
    AnimJson::ReadNumber(s, "time", time, where, problems);
    out.time = std::max(0.0f, time);
    AnimJson::ReadString(s, "method", out.method, where, problems);
    if (out.method.empty()) {
        problems.push_back(where + "needs a \"method\"");
        return false;
    }
    // A null "arg" counts as none. The integer test must precede is_number(), which is true for
    // integers as well: 3 becomes an Int, 3.0 a Float. An unsupported type is reported, but the
    // signal stays, with its default argument.
    if (auto arg = s.find("arg"); arg != s.end() && !arg->is_null()) {
        if (arg->is_number_integer()) out.argument = CallArg::Int(arg->get<int>());
        else if (arg->is_number()) out.argument = CallArg::Float(arg->get<float>());
        else if (arg->is_boolean()) out.argument = CallArg::Bool(arg->get<bool>());
        else if (arg->is_string()) out.argument = CallArg::String(arg->get<std::string>());
        else problems.push_back(where + "\"arg\" must be a number, true/false or a string");
    }
    return true;
}

bool ReadTrack(const Json& t, size_t index, TimelineTrack& out, Problems& problems) {
    std::string where = "track " + std::to_string(index) + ": ";
    if (!t.is_object()) {
        problems.push_back(where + "expected an object, got " + AnimJson::Short(t));
        return false;
    }
    AnimJson::CheckKeys(t, {"type", "name", "target", "clips", "signals", "postPlayback"}, where, problems);
    std::string type;
    AnimJson::ReadString(t, "type", type, where, problems);
    if (type == "animation") out.type = TimelineTrackType::Animation;
    else if (type == "activation") out.type = TimelineTrackType::Activation;
    else if (type == "audio") out.type = TimelineTrackType::Audio;
    else if (type == "signal") out.type = TimelineTrackType::Signal;
    else {
        problems.push_back(where + "\"type\" must be animation, activation, audio or signal, got '" + type + "'");
        return false;
    }
    AnimJson::ReadString(t, "name", out.name, where, problems);
    // From here on messages use the name, which is easier to find than the index.
    if (!out.name.empty()) where = "track '" + out.name + "': ";
    // hasTarget keeps an empty path, meaning the director's own object, apart from no target at
    // all. contains() must come first, since operator[] on a const Json requires the key to exist.
    if (t.contains("target") && !t["target"].is_null()) {
        out.hasTarget = true;
        AnimJson::ReadString(t, "target", out.target, where, problems);
    }
    std::string post = "leave";
    AnimJson::ReadString(t, "postPlayback", post, where, problems);
    if (post == "leave") out.postPlayback = ActivationPostPlayback::LeaveAsIs;
    else if (post == "active") out.postPlayback = ActivationPostPlayback::Active;
    else if (post == "inactive") out.postPlayback = ActivationPostPlayback::Inactive;
    else if (post == "revert") out.postPlayback = ActivationPostPlayback::Revert;
    else problems.push_back(where + "\"postPlayback\" must be leave, active, inactive or revert; leave is used");
    // CheckKeys accepts both list names for every type, so the list that doesn't fit the type is
    // ignored without a message.
    const char* listKey = out.type == TimelineTrackType::Signal ? "signals" : "clips";
    auto list = t.find(listKey);
    // No list drops the whole track; an empty list keeps it, without items.
    if (list == t.end() || !list->is_array()) {
        problems.push_back(where + "needs a \"" + listKey + "\" list");
        return false;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        // `i` is the position in the file, so it still points to the right item after earlier ones
        // were dropped.
        const std::string w = where + listKey + " " + std::to_string(i) + ": ";
        if (out.type == TimelineTrackType::Signal) {
            TimelineSignal s;
            if (ReadSignal((*list)[i], w, s, problems)) out.signals.push_back(std::move(s));
        } else {
            TimelineClip c;
            if (ReadClip((*list)[i], out.type, w, c, problems)) out.clips.push_back(std::move(c));
        }
    }
    return true;
}

}  // namespace

// Null only when the text can't be parsed as an object. Bad or absent "tracks" still give a
// timeline, just an empty one.
std::shared_ptr<TimelineAsset> TimelineAsset::Parse(const std::string& text, const std::string& name, Problems& problems) {
    Json j;
    std::string error;
    if (!AnimJson::ParseObject(text, j, error)) {
        problems.push_back(error);
        return nullptr;
    }
    AnimJson::CheckKeys(j, {"duration", "tracks"}, "", problems);
    auto timeline = std::make_shared<TimelineAsset>(name);
    if (auto tracks = j.find("tracks"); tracks != j.end()) {
        if (!tracks->is_array()) {
            problems.push_back("\"tracks\" must be a list");
        } else {
            for (size_t i = 0; i < tracks->size(); ++i) {
                TimelineTrack track;
                if (ReadTrack((*tracks)[i], i, track, problems)) timeline->AddTrack(std::move(track));
            }
        }
    }
    float duration = -1.0f;
    AnimJson::ReadNumber(j, "duration", duration, "", problems);
    // Has to follow the track loop, as ContentEnd() reads the added tracks. A given duration, even
    // 0, is used as it is and may be shorter than the content.
    timeline->duration_ = duration >= 0.0f ? duration : timeline->ContentEnd();
    return timeline;
}

}  // namespace Engine
