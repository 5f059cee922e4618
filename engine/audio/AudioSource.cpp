/*
 * Plays a clip through the mixer on behalf of a scene object, holding at most one voice id at a
 * time. Play and PlayDelayed both go through StartVoice, which replaces the current voice;
 * stopping, disabling and destroying go through StopVoice, which clears the id. Volume and loop
 * changes reach a running voice through SyncVoice, called by the setters and by the audio frame
 * step. Playback actions are also written to the trace when it is active.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/reflect/ComponentRegistry.h"

namespace Engine {
namespace {

// Set at process exit, before the mixer and the World are torn down (the hook
// is registered after both exist), so objects the World releases late do not
// reach for a destroyed mixer.
bool g_exiting = false;

// The static initializer registers the handler on the first call only. StartVoice calls this after
// obtaining the mixer.
void EnsureExitHook() {
    static const bool registered = (std::atexit([] { g_exiting = true; }), true);
    (void)registered;
}

}  // namespace


AudioSource::~AudioSource() {
    // World::Reset releases objects without hooks: the voice must not outlive us.
    if (voice_ != AudioMixer::kNoVoice && !g_exiting) AudioMixer::Get().Stop(voice_);
}

std::string AudioSource::TraceName() const {
    const GameObject* go = GetGameObject();
    return (go ? go->GetName() : std::string()) + "/" + label;
}

// The delay field is written only when positive, with three decimals: 0.25 becomes "0.250".
void AudioSource::Emit(const char* action, double delaySeconds) const {
    if (!Trace::Active()) return;
    std::vector<Trace::Field> fields{{"source", TraceName()}, {"clip", clip ? clip->Name() : std::string()}, {"action", action}};
    if (delaySeconds > 0.0) {
        char text[32];
        std::snprintf(text, sizeof text, "%.3f", delaySeconds);
        fields.emplace_back("delay", text);
    }
    Trace::Emit("audio", fields);
}

// Both refusals return before the old voice is touched, so a failed call leaves it playing. A
// negative delay is raised to 0.
void AudioSource::StartVoice(double delaySeconds, const char* action) {
    if (!clip) {
        Log::Warning("AudioSource '" + TraceName() + "': no clip to play");
        return;
    }
    if (!IsActiveAndEnabled() || GetGameObject()->IsAsset()) {
        Log::Warning("AudioSource '" + TraceName() + "': cannot play while disabled or inactive");
        return;
    }
    AudioMixer& mixer = AudioMixer::Get();
    if (voice_ != AudioMixer::kNoVoice) mixer.Stop(voice_);
    voice_ = mixer.Play(clip, EffectiveVolume(), loop, std::max(0.0, delaySeconds));
    EnsureExitHook();
    // Records what the new voice started with, so SyncVoice sends only later changes.
    appliedVolume_ = EffectiveVolume();
    appliedLoop_ = loop;
    Emit(action, delaySeconds);
}

void AudioSource::Play() { StartVoice(0.0, "play"); }

void AudioSource::PlayDelayed(float seconds) { StartVoice(seconds, "play-delayed"); }

// The id is kept, so UnPause can resume the same voice. The action is traced even without a voice.
void AudioSource::Pause() {
    if (voice_ != AudioMixer::kNoVoice) AudioMixer::Get().Pause(voice_);
    Emit("pause");
}

void AudioSource::UnPause() {
    if (voice_ != AudioMixer::kNoVoice) AudioMixer::Get().Resume(voice_);
    Emit("resume");
}

void AudioSource::Stop() { StopVoice(true); }

void AudioSource::StopVoice(bool traceAlways) {
    AudioMixer& mixer = AudioMixer::Get();
    // Read before the mixer's Stop, after which the id is unknown there. An id whose voice has
    // already finished counts as not sounding, so only an explicit Stop traces it.
    const bool sounding = voice_ != AudioMixer::kNoVoice && (mixer.IsPlaying(voice_) || mixer.IsPaused(voice_));
    if (voice_ != AudioMixer::kNoVoice) mixer.Stop(voice_);
    voice_ = AudioMixer::kNoVoice;
    if (traceAlways || sounding) Emit("stop");
}

bool AudioSource::IsPlaying() const { return voice_ != AudioMixer::kNoVoice && AudioMixer::Get().IsPlaying(voice_); }

bool AudioSource::IsPaused() const { return voice_ != AudioMixer::kNoVoice && AudioMixer::Get().IsPaused(voice_); }

// Also returns 0 once the voice has finished, because the mixer no longer finds its id.
float AudioSource::GetTime() const {
    return voice_ == AudioMixer::kNoVoice ? 0.0f : static_cast<float>(AudioMixer::Get().GetTime(voice_));
}

void AudioSource::SetVolume(float v) {
    volume = v;
    SyncVoice();
}

void AudioSource::SetMute(bool m) {
    mute = m;
    SyncVoice();
}

void AudioSource::SetLoop(bool l) {
    loop = l;
    SyncVoice();
}

// Setting the same clip leaves playback running. A different one stops the voice and does not
// start the new clip.
void AudioSource::SetClip(std::shared_ptr<AudioClip> c) {
    if (c == clip) return;
    if (voice_ != AudioMixer::kNoVoice) StopVoice(false);
    clip = std::move(c);
}

// Compares with the values last sent, so the mixer's lock is taken only when something changed.
void AudioSource::SyncVoice() {
    if (voice_ == AudioMixer::kNoVoice) return;
    AudioMixer& mixer = AudioMixer::Get();
    if (EffectiveVolume() != appliedVolume_) {
        appliedVolume_ = EffectiveVolume();
        mixer.SetVolume(voice_, appliedVolume_);
    }
    if (loop != appliedLoop_) {
        appliedLoop_ = loop;
        mixer.SetLoop(voice_, loop);
    }
}

void AudioSource::OnEnable() {
    // Tracking comes first, so the frame step is installed and the mute evaluated before playback
    // starts.
    AudioListener::TrackSource(this);
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    StopVoice(false);
    AudioListener::UntrackSource(this);
}

// After OnDisable the id is already cleared, so this neither stops nor traces anything twice.
void AudioSource::OnDestroy() { StopVoice(false); }

// Values written straight to these members bypass the setters; the per-frame SyncVoice picks up
// volume and loop changes.
ENGINE_COMPONENT(AudioSource) {
    t.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Field("mute", &AudioSource::mute)
        .Field("label", &AudioSource::label)
        .Method("Play", &AudioSource::Play)
        .Method("PlayDelayed", &AudioSource::PlayDelayed)
        .Method("Stop", &AudioSource::Stop)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause);
}

}  // namespace Engine
