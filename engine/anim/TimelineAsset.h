#pragma once
// TimelineAsset: a sequence of tracks a PlayableDirector plays on a shared
// clock. Loaded from "<path>.timeline" under the resources folder (JSON with
// comments):
//
//   { "duration": 6.0,                // seconds; default: the end of the last item
//     "tracks": [
//       { "type": "animation", "name": "Buttons", "target": "Buttons",
//         "clips": [ {"start": 0.0, "clip": "Anim/ButtonsIn", "duration": 2.0, "speed": 1.0} ] },
//       { "type": "activation", "target": "Sparkles", "postPlayback": "leave",
//         "clips": [ {"start": 5.0, "end": 6.0} ] },
//       { "type": "audio", "target": "Speaker",      // optional: an AudioSource to play through
//         "clips": [ {"start": 2.4, "clip": "Sounds/Whoosh", "volume": 1.0, "loop": false,
//                     "duration": 1.0} ] },           // optional: cut the sound after that time
//       { "type": "signal", "target": "",
//         "signals": [ {"time": 2.0, "method": "Throw", "arg": 3} ] } ] }
//
// Targets are object paths from the director's object ("" = that object,
// "Child/Sub" walks down, inactive objects included; "/Root/Child" starts at a
// scene root); a director's binding for the track's name takes precedence.
// Animation tracks and signal tracks without a target use the director's
// object; audio tracks without one play through a new mixer voice.
// Semantics are described in PlayableDirector.h.
#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/ComponentRegistry.h"

namespace Engine {

class AnimationClip;
class AudioClip;

enum class TimelineTrackType { Animation, Activation, Audio, Signal };

// What an activation track leaves behind when the timeline stops or ends.
enum class ActivationPostPlayback { LeaveAsIs, Active, Inactive, Revert };

// One item of an animation, activation or audio track. Seconds.
struct TimelineClip {
    double start = 0.0;
    double duration = 0.0;                    // resolved: never negative
    bool explicitDuration = false;            // audio: the sound is cut at start + duration
    float speed = 1.0f;                       // animation: clip seconds per timeline second
    std::shared_ptr<AnimationClip> animation; // animation tracks
    std::shared_ptr<AudioClip> audio;         // audio tracks
    float volume = 1.0f;
    bool loop = false;                        // audio
    double End() const { return start + duration; }
};

// One call of a signal track.
struct TimelineSignal {
    double time = 0.0;
    std::string method;
    CallArg argument;
};

// One track.
struct TimelineTrack {
    std::string name;
    TimelineTrackType type = TimelineTrackType::Animation;
    bool hasTarget = false;
    std::string target;  // path (see the header comment)
    std::vector<TimelineClip> clips;      // sorted by start
    std::vector<TimelineSignal> signals;  // sorted by time
    ActivationPostPlayback postPlayback = ActivationPostPlayback::LeaveAsIs;
};

// Shared, immutable once loaded.
class TimelineAsset {
public:
    explicit TimelineAsset(std::string name) : name_(std::move(name)) {}

    // The timeline at "<path>.timeline" (path without extension), parsed once
    // and cached while its text stays cached. Null (logged) when missing.
    static std::shared_ptr<TimelineAsset> Load(const std::string& path);
    // Parses timeline text; problems that skip an item are appended. Null
    // when the text is not a JSON object.
    static std::shared_ptr<TimelineAsset> Parse(const std::string& text, const std::string& name, std::vector<std::string>& problems);

    const std::string& Name() const { return name_; }
    double Duration() const { return duration_; }  // seconds
    const std::vector<TimelineTrack>& Tracks() const { return tracks_; }

    // Building timelines in code (tests, tools).
    void AddTrack(TimelineTrack track);
    void SetDuration(double seconds) { duration_ = seconds; }
    // The end of the last item of every track.
    double ContentEnd() const;

private:
    std::string name_;
    double duration_ = 0.0;
    std::vector<TimelineTrack> tracks_;
};

}  // namespace Engine
