/*
 * Binds an animation clip's curves to properties under a root object, writes their values at a
 * clip time and fires the clip's events over a span of play time. Bind comes first and fills the
 * bound curves that Sample and HasMissingTargets read; FireEvents needs only the clip and the
 * root. Play time keeps growing across loops, and LocalTime turns it into the clip time Sample
 * expects. Event calls run foreign code that may destroy the root or rebind this playback, so
 * FireEvents holds the clip itself and asks its owner after each event whether to go on.
 */
#include "engine/anim/ClipPlayback.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/scene/SceneLoader.h"

namespace Engine {
namespace {

// Loops a single frame may cover before the rest are dropped (a tiny looping
// clip after a long stall).
constexpr long long kMaxLoopsPerStep = 64;

// Falls back to a lookup by the runtime C++ type when GetType() gives no RegisteredType. Dispatch
// also copes with a null result.
const RegisteredType* TypeOf(const Component& c) {
    if (auto* t = dynamic_cast<const RegisteredType*>(c.GetType())) return t;
    return ComponentRegistry::ForType(std::type_index(typeid(c)));
}

// The method's declared parameter kind decides which event field is passed. Events carry no bool,
// so a Bool method gets true for a nonzero int parameter.
CallArg ArgumentFor(ArgKind kind, const AnimationEvent& e) {
    switch (kind) {
        case ArgKind::Int: return CallArg::Int(e.intParameter);
        case ArgKind::Float: return CallArg::Float(e.floatParameter);
        case ArgKind::Bool: return CallArg::Bool(e.intParameter != 0);
        case ArgKind::String: return CallArg::String(e.stringParameter);
        case ArgKind::None: break;
    }
    return CallArg{};
}

}  // namespace

void ClipPlayback::Clear() {
    root_.Reset();
    clip_.reset();
    bound_.clear();
    warnedCurve_.clear();
    warnedEvent_.clear();
}

void ClipPlayback::Bind(GameObject* root, std::shared_ptr<AnimationClip> clip) {
    // The warning flags are reset only for a new clip or root, compared before both are
    // overwritten. A retry with the same pair keeps them and stays quiet.
    if (clip != clip_ || root != root_.Get()) {
        warnedCurve_.assign(clip ? clip->Curves().size() : 0, false);
        warnedEvent_.assign(clip ? clip->Events().size() : 0, false);
    }
    root_ = root;
    clip_ = std::move(clip);
    bound_.clear();
    // With a dead root bound_ stays empty, so HasMissingTargets reports true for a clip that has
    // curves.
    if (!clip_ || IsDead(root)) return;
    const auto& curves = clip_->Curves();
    bound_.reserve(curves.size());
    for (size_t i = 0; i < curves.size(); ++i) {
        const AnimationCurve& curve = curves[i];
        BoundCurve b;
        b.curve = &curve;
        std::string problem;
        bool ok = AnimationBindings::Bind(root, curve.path, curve.component, curve.property, b.target, problem);
        // A target can exist and still have a value type the keys cannot supply; such a curve is
        // skipped like an unbound one.
        if (ok && !curve.CanDeliver(b.target.ValueType())) {
            ok = false;
            problem = curve.component + "." + curve.property + " takes " + AnimValueTypeName(b.target.ValueType()) +
                      ", the keys do not";
        }
        if (!ok) {
            if (!warnedCurve_[i]) {
                warnedCurve_[i] = true;
                Log::Warning("Animation clip '" + clip_->Name() + "' on '" + SceneLoader::PathOf(root) + "': curve " +
                             std::to_string(i) + " skipped: " + problem);
            }
            continue;
        }
        bound_.push_back(std::move(b));
    }
}

bool ClipPlayback::HasMissingTargets() const {
    if (!clip_) return false;
    // Skipped curves are left out of bound_, so a smaller count means at least one failed to bind.
    if (bound_.size() != clip_->Curves().size()) return true;
    for (const BoundCurve& b : bound_)
        if (!b.target.Valid()) return true;
    return false;
}

float ClipPlayback::LocalTime(const AnimationClip& clip, double playSeconds, bool loop) {
    const double len = clip.Length();
    if (playSeconds <= 0.0 || len <= 0.0) return 0.0f;
    if (!loop) return static_cast<float>(std::min(playSeconds, len));
    // With a length of 2, play time 5 gives 1 and play time 4 gives 0, the first frame. Without
    // looping both give 2.
    return static_cast<float>(std::fmod(playSeconds, len));
}

void ClipPlayback::Sample(float clipSeconds) {
    for (BoundCurve& b : bound_) {
        if (!b.target.Valid()) continue;
        b.curve->Sample(clipSeconds, b.target.ValueType(), b.scratch);
        b.target.Apply(b.scratch);
    }
}

void ClipPlayback::FireEvents(double from, double to, bool includeFrom, bool loop, KeepGoing keepGoing, const void* owner) {
    if (!clip_ || clip_->Events().empty() || to < from) return;
    // Held for the whole walk: a call may rebind this playback.
    std::shared_ptr<AnimationClip> clip = clip_;
    const auto& events = clip->Events();
    const double len = clip->Length();
    auto inRange = [&](double t) { return (t > from || (includeFrom && t >= from)) && t <= to; };
    auto fire = [&](size_t index) {
        // Copied so the clip and the animated object can be filled in for this call.
        AnimationEvent e = events[index];
        GameObject* target = root_.Get();
        if (!target) return false;
        e.clip = clip.get();
        e.animatedObject = target;
        // Zero means nothing was called, so target is still there for the message. The clip
        // comparison keeps the index from marking a flag of another clip.
        if (Dispatch(target, e) == 0 && clip == clip_ && index < warnedEvent_.size() && !warnedEvent_[index]) {
            warnedEvent_[index] = true;
            Log::Warning("Animation event '" + e.functionName + "' of clip '" + clip->Name() + "' has no receiver on '" +
                         SceneLoader::PathOf(target) + "'");
        }
        return keepGoing(owner);
    };
    if (!loop || len <= 0.0) {
        // Clamping both ends makes an event at the length fire once: with length 1, the step 0.9
        // to 1.2 includes it, and the next one shrinks to the empty range (1, 1].
        const double lo = std::min(from, len), hi = std::min(to, len);
        for (size_t i = 0; i < events.size(); ++i) {
            const double t = events[i].time;
            if (((t > lo) || (includeFrom && t >= lo)) && t <= hi)
                if (!fire(i)) return;
        }
        return;
    }
    long long k0 = static_cast<long long>(std::floor(from / len));
    const long long k1 = static_cast<long long>(std::floor(to / len));
    // Keeps the latest loops: 0 to 100 becomes 36 to 100.
    if (k1 - k0 > kMaxLoopsPerStep) k0 = k1 - kMaxLoopsPerStep;
    for (long long k = k0; k <= k1; ++k) {
        const double base = static_cast<double>(k) * len;
        // Each loop shifts the event times by its base. With length 2 and a step from 1.5 to 4.5,
        // an event at 0.5 fires for 2.5 and 4.5.
        for (size_t i = 0; i < events.size(); ++i)
            if (inRange(base + events[i].time))
                if (!fire(i)) return;
    }
}

int ClipPlayback::Dispatch(GameObject* object, const AnimationEvent& event) {
    if (IsDead(object)) return 0;
    struct Call {
        WeakRef<Component> component;
        const MethodInfo* method;
        IAnimationEventReceiver* receiver;
    };
    // Receivers are collected before the first call, since a called method may change the
    // component list being walked.
    std::vector<Call> calls;
    for (auto& owned : object->Components()) {
        Component* c = owned.get();
        if (c->IsDestroyed()) continue;
        const RegisteredType* type = TypeOf(*c);
        const MethodInfo* method = type ? type->FindMethod(event.functionName) : nullptr;
        auto* receiver = dynamic_cast<IAnimationEventReceiver*>(c);
        if (method || receiver) calls.push_back({WeakRef<Component>(c), method, receiver});
    }
    for (Call& call : calls) {
        if (call.method) {
            Component* c = call.component.Get();
            if (!c) continue;
            call.method->call(*c, ArgumentFor(call.method->parameter, event));
        }
        // The method just called may have destroyed its own component, so the handle is asked
        // again before the raw receiver pointer is used.
        if (call.receiver && call.component.Get()) call.receiver->OnAnimationEvent(event);
    }
    return static_cast<int>(calls.size());
}

}  // namespace Engine
