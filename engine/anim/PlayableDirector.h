#pragma once
// PlayableDirector: plays a TimelineAsset on its object. Timeline time
// advances in the animation phase (after the frame's Animators, so a timeline
// overrides an animator on a shared property). Per track, over the time
// played in a frame (the first evaluation after Play covers time 0 itself):
//   animation   each clip is sampled on the bound object while the time is
//               inside [start, start + duration]; passing its end samples
//               the end once; its events fire once per pass
//   activation  the bound object is active exactly while the time is inside
//               one of the clips' [start, end); when the timeline stops or
//               ends, postPlayback decides what is left
//   audio       a clip starts once per pass at the first frame at or after
//               its start, from its beginning: through the bound object's
//               AudioSource, or through a new mixer voice (traced as
//               "<director object>/<track name or 'Timeline'>")
//   signal      the method is called once per pass on every component of the
//               bound object that has it
// Wrap modes: None stops at the end (IsPlaying false, time back to 0), Hold
// stays at the end while playing, Loop starts a new pass. Stop (or the end)
// stops the sounds the timeline started. Disabling the director or
// deactivating its object stops it; enabling it with playOnAwake plays it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/ClipPlayback.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Engine {

class AudioSource;
class TimelineAsset;

// Binds a timeline track (by name) to an object, overriding its path.
struct TimelineBinding {
    std::string track;
    WeakRef<GameObject> object;
    bool operator==(const TimelineBinding&) const = default;
};

enum class DirectorWrapMode { None, Hold, Loop };

// The timeline player component.
class PlayableDirector : public Component {
public:
    // Scene-data fields.
    std::shared_ptr<TimelineAsset> timeline;  // shared
    bool playOnAwake = true;                  // plays each time it becomes active and enabled
    DirectorWrapMode wrapMode = DirectorWrapMode::None;
    std::vector<TimelineBinding> bindings;

    PlayableDirector() = default;
    ~PlayableDirector() override;

    // Plays from the start (restarts when playing). Ignored with a warning
    // without a timeline or while inactive.
    void Play();
    // Stops: sounds it started stop, activation tracks apply postPlayback,
    // time goes back to 0.
    void Stop();
    bool IsPlaying() const { return playing_; }
    // Seconds of timeline time.
    double GetTime() const { return time_; }
    // Jumps to `seconds`; items between the old and new time are skipped.
    void SetTime(double seconds);
    double Duration() const;

    // Binds track `track` to `object` (replacing a binding of that name);
    // takes effect at the next Play.
    void SetBinding(const std::string& track, GameObject* object);

    // One evaluation step (the animation system calls it with
    // Time::DeltaTime()).
    void Evaluate(float deltaSeconds);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct TrackState {
        WeakRef<GameObject> target;
        WeakRef<AudioSource> source;          // audio tracks playing through a source
        std::vector<ClipPlayback> playbacks;  // animation tracks, one per clip
        std::vector<uint32_t> voices;         // audio tracks, one per clip (0 = none)
        bool initialActive = false;           // activation tracks, for Revert
    };

    void Resolve();
    GameObject* FindTarget(size_t trackIndex, bool& found) const;
    // Plays (from, to] (or [from, to] when includeFrom) of the current pass;
    // false when evaluation must stop.
    bool PlayRange(double from, double to, bool includeFrom);
    void StopSounds();
    bool Live(uint64_t generation) const;
    static bool StillLive(const void* self);

    std::shared_ptr<TimelineAsset> asset_;
    std::vector<TrackState> tracks_;
    double time_ = 0.0;
    bool playing_ = false;
    bool fresh_ = false;
    uint64_t generation_ = 0;      // bumps on Play and Stop
    uint64_t liveGeneration_ = 0;  // the pass events are being fired for
    bool registered_ = false;
};

}  // namespace Engine
