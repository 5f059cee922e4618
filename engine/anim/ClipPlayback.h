#pragma once
// ClipPlayback: one AnimationClip applied to one object tree (used by the
// Animator for each state and by timeline animation tracks): the clip's
// curves bound to properties below the animated object, sampling at a clip
// time, and its events fired over a range of play time.
#include <memory>
#include <vector>

#include "engine/anim/AnimationBindings.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Engine {

// Binding and playback state of one clip on one object. Holds weak handles:
// targets destroyed later are skipped.
class ClipPlayback {
public:
    // Binds the clip's curves below `root` (see AnimationBindings::Bind). A
    // curve that cannot be bound logs one warning per playback and is
    // skipped; calling Bind again retries missing targets quietly.
    void Bind(GameObject* root, std::shared_ptr<AnimationClip> clip);
    // True when a curve lost its target (destroyed) or never found one.
    bool HasMissingTargets() const;
    void Clear();

    const std::shared_ptr<AnimationClip>& Clip() const { return clip_; }
    GameObject* Root() const { return root_.Get(); }

    // Writes every bound curve at `clipSeconds` (a time inside the clip).
    void Sample(float clipSeconds);

    // The clip time for `playSeconds` of play: wrapped when looping, else
    // held at the clip's length.
    static float LocalTime(const AnimationClip& clip, double playSeconds, bool loop);

    // Fires the events whose play time lies in (from, to] seconds of play, or
    // [from, to] when includeFrom (the first evaluation of a pass, so events
    // at time 0 fire). Non-looping: each event at most once in the pass,
    // including an event at the clip's length; looping: once per loop. Stops
    // when keepGoing(owner) answers false after an event (the animated object
    // was destroyed or the owner changed state from inside the call).
    using KeepGoing = bool (*)(const void* owner);
    void FireEvents(double from, double to, bool includeFrom, bool loop, KeepGoing keepGoing, const void* owner);

    // Calls the event's method on every component of `object` that has it
    // and OnAnimationEvent on its IAnimationEventReceiver components. Returns
    // the number of components reached.
    static int Dispatch(GameObject* object, const AnimationEvent& event);

private:
    struct BoundCurve {
        const AnimationCurve* curve = nullptr;  // owned by clip_
        BoundProperty target;
        AnimValue scratch;
    };
    WeakRef<GameObject> root_;
    std::shared_ptr<AnimationClip> clip_;
    std::vector<BoundCurve> bound_;
    std::vector<bool> warnedCurve_;  // per curve of clip_
    std::vector<bool> warnedEvent_;  // per event of clip_: "no receiver" logged
};

}  // namespace Engine
