/*
 * Plays a timeline asset on a game object by moving a clock and applying, for each step, what its
 * animation, activation, audio and signal tracks hold in that time range. Play takes the asset,
 * resolves track targets into tracks_ and rewinds; Evaluate then advances time_ by the wrap mode
 * and hands ranges to PlayRange. Stop silences the sounds and applies the post-playback active
 * states. Tracks call foreign code that may replay, stop or disable this director, so Play and
 * Stop of a running timeline change generation_, and a step in progress ends once its generation
 * is out of date.
 */
#include "engine/anim/PlayableDirector.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/anim/AnimationFieldCodecs.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/TimelineAsset.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/scene/SceneLoader.h"

namespace Engine {
namespace {

// May return null; CallOnComponents then treats the component as having no such method.
const RegisteredType* TypeOf(const Component& c) {
    if (auto* t = dynamic_cast<const RegisteredType*>(c.GetType())) return t;
    return ComponentRegistry::ForType(std::type_index(typeid(c)));
}

// Calls `method` on every component of `object` that has it; returns how many
// were called.
int CallOnComponents(GameObject* object, const std::string& method, const CallArg& argument) {
    if (IsDead(object)) return 0;
    struct Call {
        WeakRef<Component> component;
        const MethodInfo* info;
    };
    // Gathered first because a called method may add or remove components while the list is being
    // walked.
    std::vector<Call> calls;
    for (auto& owned : object->Components()) {
        if (owned->IsDestroyed()) continue;
        const RegisteredType* type = TypeOf(*owned);
        if (const MethodInfo* m = type ? type->FindMethod(method) : nullptr) calls.push_back({WeakRef<Component>(owned.get()), m});
    }
    int made = 0;
    for (Call& call : calls) {
        Component* c = call.component.Get();
        CallArg converted;
        // A component whose parameter cannot take the argument is not counted, so a signal with an
        // unsuitable argument gets the same "no receiver" warning as a missing method.
        if (!c || !argument.ConvertTo(call.info->parameter, converted)) continue;
        call.info->call(*c, converted);
        ++made;
    }
    return made;
}

// Set at process exit, before the mixer and the World are torn down (the hook
// is registered after both exist), so directors the World releases late do
// not reach for a destroyed mixer.
bool g_exiting = false;

void EnsureExitHook() {
    // The static initializer runs once, so repeated calls register a single handler.
    static const bool registered = (std::atexit([] { g_exiting = true; }), true);
    (void)registered;
}

// The lower end is normally open: an item exactly at the end of one step fires there and not again
// in the next, which starts at the same time. includeFrom closes it for the first step of a pass,
// so items at 0 fire.
bool InRange(double t, double from, double to, bool includeFrom) { return (t > from || (includeFrom && t >= from)) && t <= to; }

}  // namespace


PlayableDirector::~PlayableDirector() {
    // World::Reset releases objects without hooks: our voices must not outlive us.
    if (g_exiting) return;
    for (TrackState& t : tracks_)
        for (uint32_t v : t.voices)
            if (v != AudioMixer::kNoVoice) AudioMixer::Get().Stop(v);
}

double PlayableDirector::Duration() const {
    // The asset taken by the last Play wins over the timeline field, so assigning another timeline
    // during playback does not change the length in use.
    const TimelineAsset* t = asset_ ? asset_.get() : timeline.get();
    return t ? t->Duration() : 0.0;
}

// Keeps one binding per track name. Targets are looked up in Resolve, so a change made during
// playback takes effect at the next Play.
void PlayableDirector::SetBinding(const std::string& track, GameObject* object) {
    for (TimelineBinding& b : bindings)
        if (b.track == track) {
            b.object = object;
            return;
        }
    bindings.push_back({track, WeakRef<GameObject>(object)});
}

void PlayableDirector::SetTime(double seconds) {
    // The inner max keeps the upper bound from dropping below 0, which std::clamp requires.
    time_ = std::clamp(seconds, 0.0, std::max(0.0, Duration()));
    // The next step starts just after the new time: after SetTime(2) a step of 0.1 covers (2,
    // 2.1]. Signals at exactly 2, or in the part jumped over, do not fire.
    fresh_ = false;
}

bool PlayableDirector::Live(uint64_t generation) const {
    // Destroyed components stay in memory until the end of the frame.
    return !IsDestroyed() && playing_ && generation == generation_ && IsActiveAndEnabled();
}

// Has the plain function shape FireEvents takes, which leaves no room for a generation argument;
// PlayRange stores its own in liveGeneration_ beforehand.
bool PlayableDirector::StillLive(const void* self) {
    const auto* d = static_cast<const PlayableDirector*>(self);
    return d->Live(d->liveGeneration_);
}

GameObject* PlayableDirector::FindTarget(size_t trackIndex, bool& found) const {
    const TimelineTrack& t = asset_->Tracks()[trackIndex];
    found = true;
    // A binding for the track's name takes precedence over its target path. If the bound object is
    // gone the track counts as not found, with no fallback to the path.
    if (!t.name.empty())
        for (const TimelineBinding& b : bindings)
            if (b.track == t.name) {
                found = b.object.Get() != nullptr;
                return b.object.Get();
            }
    // Null with found still true: an audio track without a target is valid and plays through the
    // mixer.
    if (!t.hasTarget && t.type == TimelineTrackType::Audio) return nullptr;
    GameObject* self = GetGameObject();
    if (!t.hasTarget || t.target.empty()) return self;
    Transform* hit = nullptr;
    // A leading slash starts at the scene roots: "/UI/Panel" looks for a root named UI and then
    // Panel below it. Other paths start at the director's own object.
    if (t.target[0] == '/') {
        const std::string rest = t.target.substr(1);
        const size_t slash = rest.find('/');
        const std::string rootName = rest.substr(0, slash);
        for (GameObject* root : World::Get().Roots()) {
            if (root->IsDestroyed() || root->GetName() != rootName) continue;
            hit = slash == std::string::npos ? root->GetTransform() : root->GetTransform()->Find(rest.substr(slash + 1));
            // Roots may share a name, so the search goes on until one of them contains the rest of
            // the path.
            if (hit) break;
        }
    } else {
        hit = self->GetTransform()->Find(t.target);
    }
    found = hit != nullptr;
    return hit ? hit->GetGameObject() : nullptr;
}

// Rebuilds tracks_ with the same indexes as the asset's tracks, and one playback or voice slot per
// clip, which PlayRange relies on. Old voice ids are lost here, so sounds have to be stopped
// beforehand.
void PlayableDirector::Resolve() {
    const auto& tracks = asset_->Tracks();
    tracks_.clear();
    tracks_.resize(tracks.size());
    for (size_t i = 0; i < tracks.size(); ++i) {
        const TimelineTrack& t = tracks[i];
        TrackState& s = tracks_[i];
        bool found = true;
        GameObject* target = FindTarget(i, found);
        if (!found)
            Log::Warning("Timeline '" + asset_->Name() + "' on '" + SceneLoader::PathOf(GetGameObject()) + "': track " +
                         (t.name.empty() ? std::to_string(i) : "'" + t.name + "'") + " has no object '" + t.target + "'; skipped");
        s.target = target;
        switch (t.type) {
            // The playbacks stay unbound here; PlayRange binds each one when its clip is first
            // reached.
            case TimelineTrackType::Animation: s.playbacks.resize(t.clips.size()); break;
            case TimelineTrackType::Activation:
                // Read before the timeline touches the object, so that Stop can put this state
                // back for Revert.
                if (target) s.initialActive = target->IsActiveSelf();
                break;
            case TimelineTrackType::Audio:
                s.voices.assign(t.clips.size(), AudioMixer::kNoVoice);
                if (target) {
                    s.source = target->GetComponent<AudioSource>();
                    if (!s.source)
                        Log::Warning("Timeline '" + asset_->Name() + "': audio track target '" + SceneLoader::PathOf(target) +
                                     "' has no AudioSource; playing through the mixer");
                }
                break;
            case TimelineTrackType::Signal: break;
        }
    }
}

void PlayableDirector::Play() {
    const std::string where = GetGameObject() ? SceneLoader::PathOf(GetGameObject()) : std::string("?");
    if (!timeline) {
        Log::Warning("PlayableDirector on '" + where + "' has no timeline to play");
        return;
    }
    if (!IsActiveAndEnabled()) {
        Log::Warning("PlayableDirector on '" + where + "': cannot play while disabled or inactive");
        return;
    }
    // Must come before Resolve, which discards the voice ids needed to stop these sounds.
    if (playing_) StopSounds();
    // Ends a PlayRange that is still on the call stack when Play is called from one of its
    // callbacks.
    ++generation_;
    asset_ = timeline;
    time_ = 0.0;
    playing_ = true;
    // Makes the next Evaluate play time 0 itself, without advancing, so items at 0 are not missed.
    fresh_ = true;
    Resolve();
    // The flag is shared with OnEnable and OnDisable, so the director is added once however often
    // it is played.
    if (!registered_) {
        registered_ = true;
        AnimationSystem::Add(this);
    }
}

void PlayableDirector::StopSounds() {
    AudioMixer& mixer = AudioMixer::Get();
    for (TrackState& t : tracks_) {
        for (uint32_t& v : t.voices) {
            if (v != AudioMixer::kNoVoice) mixer.Stop(v);
            // Cleared so that a later Stop, restart or destruction does not stop the same voice id
            // twice.
            v = AudioMixer::kNoVoice;
        }
        if (AudioSource* src = t.source.Get(); src && (src->IsPlaying() || src->IsPaused())) src->Stop();
    }
}

void PlayableDirector::Stop() {
    // Only rewinds when nothing is playing. This also ends the nested call when a SetActive below
    // disables this director and OnDisable calls Stop again.
    if (!playing_) {
        time_ = 0.0;
        return;
    }
    // The state is settled before any sound or SetActive call, so hooks that look at this director
    // find it already stopped.
    playing_ = false;
    fresh_ = false;
    ++generation_;
    time_ = 0.0;
    StopSounds();
    if (!asset_) return;
    // Activation leftovers; tracks_ is copied since SetActive runs hooks.
    std::vector<std::pair<WeakRef<GameObject>, bool>> finalStates;
    const auto& tracks = asset_->Tracks();
    for (size_t i = 0; i < tracks.size() && i < tracks_.size(); ++i) {
        if (tracks[i].type != TimelineTrackType::Activation) continue;
        switch (tracks[i].postPlayback) {
            case ActivationPostPlayback::LeaveAsIs: break;
            case ActivationPostPlayback::Active: finalStates.emplace_back(tracks_[i].target, true); break;
            case ActivationPostPlayback::Inactive: finalStates.emplace_back(tracks_[i].target, false); break;
            case ActivationPostPlayback::Revert: finalStates.emplace_back(tracks_[i].target, tracks_[i].initialActive); break;
        }
    }
    for (auto& [ref, active] : finalStates)
        if (GameObject* go = ref.Get()) go->SetActive(active);
}

// Applies the range (from, to], or [from, to] with includeFrom, track by track in asset order.
// Returns false as soon as a callback has made this step out of date; the caller must then leave
// time_ alone, since it may belong to a new pass. After each call into foreign code, live() has to
// be checked before tracks_ is touched again.
bool PlayableDirector::PlayRange(double from, double to, bool includeFrom) {
    // Held for the whole step: a callback may Play or Stop (replacing tracks_).
    std::shared_ptr<TimelineAsset> asset = asset_;
    const uint64_t generation = generation_;
    liveGeneration_ = generation;
    auto live = [this, generation] { return Live(generation); };
    const auto& tracks = asset->Tracks();
    for (size_t i = 0; i < tracks.size(); ++i) {
        const TimelineTrack& track = tracks[i];
        GameObject* target = tracks_[i].target.Get();
        switch (track.type) {
            case TimelineTrackType::Animation: {
                if (!target) break;
                for (size_t k = 0; k < track.clips.size(); ++k) {
                    const TimelineClip& c = track.clips[k];
                    const double s = c.start, e = c.End();
                    // Skips clips outside the range, and also one whose end was reached by the
                    // previous step: its last pose has already been written.
                    if (to < s || from > e || (from == e && !includeFrom)) continue;
                    // Converts timeline time to play time within the clip, cut to its span. For a
                    // clip from 2 to 4 at speed 2, a step from 1.5 to 2.5 gives 0 to 1, and one
                    // from 3.9 to 4.2 ends at 4, so the final pose is written despite the
                    // overshoot.
                    const double lf = (std::max(from, s) - s) * c.speed;
                    const double lt = (std::min(to, e) - s) * c.speed;
                    // A step that enters the clip from before its start must include local time 0,
                    // or an event there would be lost.
                    const bool inclusive = includeFrom || from < s;
                    ClipPlayback& pb = tracks_[i].playbacks[k];
                    if (pb.Clip() != c.animation || pb.Root() != target) pb.Bind(target, c.animation);
                    const bool loop = c.animation->IsLooping();
                    // Sampled before the events fire, so their receivers see the pose at the end
                    // of the step.
                    pb.Sample(ClipPlayback::LocalTime(*c.animation, lt, loop));
                    pb.FireEvents(lf, lt, inclusive, loop, &PlayableDirector::StillLive, this);
                    if (!live()) return false;
                    // An event may have destroyed the object while the director itself is still
                    // live.
                    target = tracks_[i].target.Get();
                    if (!target) break;
                }
                break;
            }
            case TimelineTrackType::Activation: {
                if (!target) break;
                // Depends only on the end of the step, with each clip covering [start, End()). For
                // clips 0 to 1 and 1 to 2 the object stays active at 1, and at 2 it is switched
                // off.
                bool active = false;
                for (const TimelineClip& c : track.clips)
                    if (to >= c.start && to < c.End()) active = true;
                // SetActive runs hooks, so it is called only on a real change. Those hooks may
                // disable this very director.
                if (target->IsActiveSelf() != active) {
                    target->SetActive(active);
                    if (!live()) return false;
                }
                break;
            }
            case TimelineTrackType::Audio: {
                for (size_t k = 0; k < track.clips.size(); ++k) {
                    const TimelineClip& c = track.clips[k];
                    TrackState& ts = tracks_[i];
                    if (InRange(c.start, from, to, includeFrom)) {
                        if (AudioSource* src = ts.source.Get()) {
                            src->SetClip(c.audio);
                            src->SetLoop(c.loop);
                            src->Play();
                            // While this holds, ts remains valid below: tracks_ is rebuilt only
                            // through Play, which changes the generation.
                            if (!live()) return false;
                        } else {
                            AudioMixer& mixer = AudioMixer::Get();
                            // A voice from an earlier pass of a looping timeline may still be in
                            // this slot; overwriting its id would leave it playing with nothing to
                            // stop it.
                            if (ts.voices[k] != AudioMixer::kNoVoice) mixer.Stop(ts.voices[k]);
                            ts.voices[k] = mixer.Play(c.audio, c.volume, c.loop);
                            // Exit handlers run in reverse order of registration, so this waits
                            // until the mixer has been used.
                            EnsureExitHook();
                            if (Trace::Active())
                                Trace::Emit("audio", {{"source", GetGameObject()->GetName() + "/" + (track.name.empty() ? "Timeline" : track.name)},
                                                      {"clip", c.audio->Name()},
                                                      {"action", "play"}});
                        }
                    }
                    // Only clips with an explicit duration are cut at their end; others run until
                    // the sound finishes or StopSounds is called. Coming after the start check,
                    // this also stops a clip that starts and ends within one long step.
                    if (c.explicitDuration && to >= c.End() && InRange(c.End(), from, to, includeFrom)) {
                        if (ts.voices[k] != AudioMixer::kNoVoice) {
                            AudioMixer::Get().Stop(ts.voices[k]);
                            // The source may have moved on to another clip of this track;
                            // comparing the audio keeps that one from being cut off.
                            ts.voices[k] = AudioMixer::kNoVoice;
                        } else if (AudioSource* src = ts.source.Get(); src && src->GetClip() == c.audio && src->IsPlaying()) {
                            src->Stop();
                            if (!live()) return false;
                        }
                    }
                }
                break;
            }
            case TimelineTrackType::Signal: {
                for (const TimelineSignal& sig : track.signals) {
                    if (!InRange(sig.time, from, to, includeFrom)) continue;
                    // Fetched for each signal, since the previous one may have destroyed the
                    // receiver.
                    GameObject* receiver = tracks_[i].target.Get();
                    if (!receiver) break;
                    if (CallOnComponents(receiver, sig.method, sig.argument) == 0)
                        Log::Warning("Timeline '" + asset->Name() + "': signal '" + sig.method + "' has no receiver on '" +
                                     SceneLoader::PathOf(receiver) + "'");
                    if (!live()) return false;
                }
                break;
            }
        }
    }
    return true;
}

void PlayableDirector::Evaluate(float deltaSeconds) {
    if (!playing_ || !asset_ || !IsActiveAndEnabled()) return;
    const uint64_t generation = generation_;
    const double duration = std::max(0.0, asset_->Duration());
    const double from = time_;
    const bool includeFrom = fresh_;
    double to = time_;
    // The first step after Play ignores deltaSeconds and covers just the current time.
    if (fresh_) fresh_ = false;
    else to = time_ + std::max(0.0f, deltaSeconds);
    switch (wrapMode) {
        case DirectorWrapMode::None: {
            const double end = std::min(to, duration);
            // Set before the range is played, so callbacks see the new time, and a Stop or Play
            // among them can reset it without being overwritten.
            time_ = end;
            if (!PlayRange(from, end, includeFrom)) return;
            // Stops after the last range, so items at the very end still fire. A callback that
            // restarted the timeline keeps its new pass.
            if (to >= duration && Live(generation)) Stop();
            return;
        }
        // Playback stays on at the end. Each later frame covers the empty range (duration,
        // duration], which fires no signals again but still applies activation tracks.
        case DirectorWrapMode::Hold: {
            time_ = std::min(to, duration);
            PlayRange(std::min(from, duration), time_, includeFrom);
            return;
        }
        case DirectorWrapMode::Loop: {
            // An empty timeline stays on this path, which also keeps the fmod below from dividing
            // by zero.
            if (duration <= 0.0 || to < duration) {
                time_ = std::min(to, duration);
                PlayRange(from, time_, includeFrom);
                return;
            }
            // Finishes the old pass before wrapping. With duration 2, a step from 1.9 to 2.2 plays
            // (1.9, 2] and then [0, 0.2].
            time_ = duration;
            if (!PlayRange(from, duration, includeFrom)) return;
            // A new pass; at most one per frame.
            time_ = std::fmod(to - duration, duration);
            PlayRange(0.0, time_, true);
            return;
        }
    }
}

void PlayableDirector::OnEnable() {
    if (!registered_) {
        registered_ = true;
        AnimationSystem::Add(this);
    }
    // Runs at each enabling, not just the first, so re-enabling the object starts the timeline
    // from 0 again.
    if (playOnAwake && timeline) Play();
}

void PlayableDirector::OnDisable() {
    // Disabling ends playback rather than pausing it: time goes back to 0 and the post-playback
    // active states are applied.
    Stop();
    if (registered_) {
        registered_ = false;
        AnimationSystem::Remove(this);
    }
}

// The strings are the names under which data and reflection find these members, so renaming one
// breaks what refers to it.
ENGINE_COMPONENT(PlayableDirector) {
    t.Field("timeline", &PlayableDirector::timeline)
        .Field("playOnAwake", &PlayableDirector::playOnAwake)
        .Enum("wrapMode", &PlayableDirector::wrapMode,
              {{"None", DirectorWrapMode::None}, {"Hold", DirectorWrapMode::Hold}, {"Loop", DirectorWrapMode::Loop}})
        .Field("bindings", &PlayableDirector::bindings)
        .Method("Play", &PlayableDirector::Play)
        .Method("Stop", &PlayableDirector::Stop);
}

}  // namespace Engine
