/*
 * Keeps two lists, shared by the whole process, of enabled listeners and tracked sources, and
 * mutes the mixer whenever no listener qualifies. Enabling, disabling and source tracking edit the
 * lists through weak references and re-evaluate the mute at once. A frame step added to the World
 * drops dead references, repeats that check and lets each active source pass its changed fields to
 * its voice.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/reflect/ComponentRegistry.h"

namespace Engine {
namespace {

struct AudioSystemState {
    std::vector<WeakRef<AudioListener>> listeners;  // enabled on an active object (pruned lazily)
    std::vector<WeakRef<AudioSource>> sources;
    // Copied from sources before the loop, so a change to that list during a sync cannot
    // invalidate the iteration.
    std::vector<WeakRef<AudioSource>> scratch;      // reused each frame
    // Held by the installed frame system: expires when the World drops its
    // systems (World::Reset), which tells us to install it again.
    std::weak_ptr<int> installed;
};

AudioSystemState& S() {
    static AudioSystemState s;
    return s;
}

template <class T>
void Prune(std::vector<WeakRef<T>>& v) {
    v.erase(std::remove_if(v.begin(), v.end(), [](const WeakRef<T>& r) { return !r.Get(); }), v.end());
}

void FrameStep() {
    AudioSystemState& s = S();
    Prune(s.listeners);
    Prune(s.sources);
    AudioListener::EvaluateMute();
    s.scratch.assign(s.sources.begin(), s.sources.end());
    for (auto& ref : s.scratch)
        if (AudioSource* src = ref.Get(); src && src->IsActiveAndEnabled()) src->SyncVoice();
    s.scratch.clear();
}

// The lambda's captured token is the only strong reference left after this returns. Without the
// capture, installed would expire at once and each call would add another frame step.
void EnsureInstalled() {
    AudioSystemState& s = S();
    if (!s.installed.expired()) return;
    auto token = std::make_shared<int>(0);
    s.installed = token;
    World::Get().AddAnimationSystem([token] { FrameStep(); });
}

template <class T>
void AddOnce(std::vector<WeakRef<T>>& v, T* item) {
    for (auto& r : v)
        if (r.Get() == item) return;
    v.emplace_back(item);
}

// Compares Raw() as well, so the item is matched even when its reference no longer resolves; dead
// entries go in the same pass.
template <class T>
void RemoveItem(std::vector<WeakRef<T>>& v, T* item) {
    v.erase(std::remove_if(v.begin(), v.end(), [item](const WeakRef<T>& r) { return r.Raw() == item || !r.Get(); }), v.end());
}

}  // namespace

void AudioListener::OnEnable() {
    EnsureInstalled();
    AddOnce(S().listeners, this);
    EvaluateMute();
}

void AudioListener::OnDisable() {
    // Must come before EvaluateMute, so this listener is no longer counted.
    RemoveItem(S().listeners, this);
    EvaluateMute();
}

bool AudioListener::AnyActive() {
    for (auto& ref : S().listeners) {
        AudioListener* l = ref.Get();
        if (l && l->IsActiveAndEnabled() && !l->GetGameObject()->IsAsset()) return true;
    }
    return false;
}

void AudioListener::EvaluateMute() {
    const bool mute = !AnyActive();
    AudioMixer& mixer = AudioMixer::Get();
    if (mixer.IsMuted() != mute) mixer.SetMuted(mute);
}

void AudioListener::TrackSource(AudioSource* source) {
    EnsureInstalled();
    AddOnce(S().sources, source);
    EvaluateMute();
}

void AudioListener::UntrackSource(AudioSource* source) { RemoveItem(S().sources, source); }

ENGINE_COMPONENT(AudioListener) {}

}  // namespace Engine
