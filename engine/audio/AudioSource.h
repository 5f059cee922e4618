#pragma once
// AudioSource: a component that plays one clip through the AudioMixer, with
// immediate and delayed starts, pause / resume and stop. Everything is mixed
// non-spatially; spatialBlend is kept for scene data only.
//
// Each play / play-delayed / stop / pause / resume writes an automation trace
// line {"type":"audio","source":"<object name>/<label>","clip":"<clip name>",
// "action":"..."} (a delayed start adds "delay":"<seconds>"). Disabling the component or deactivating its object stops
// its voice, and so does destroying it. The scene's AudioListener decides
// whether anything is heard at all (see AudioListener.h).
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace Engine {

class AudioClip;

// One playing channel. Times in seconds, volumes are linear gains (1 = unity).
class AudioSource : public Component {
public:
    // Scene-data fields. Writing volume, loop or mute directly takes effect on
    // the playing voice at the latest in the next animation phase; the
    // setters apply at once.
    std::shared_ptr<AudioClip> clip;  // shared with the mixer while a voice plays it
    float volume = 1.0f;
    bool loop = false;
    bool playOnAwake = true;      // plays each time the component becomes active and enabled
    float spatialBlend = 0.0f;    // 0 = 2D, 1 = 3D; stored, not used by the mixer
    bool mute = false;            // silent but still advancing
    std::string label = "AudioSource";  // names the source in the trace

    AudioSource() = default;
    ~AudioSource() override;

    // Starts the clip from its beginning (a playing or pending voice is
    // replaced). Ignored with a warning without a clip or while inactive.
    void Play();
    // Starts the clip after `seconds` of mixed audio. IsPlaying() is true
    // while the start is pending; Stop cancels it, Play replaces it.
    void PlayDelayed(float seconds);
    // Holds the voice (or its pending delay) where it is.
    void Pause();
    // Continues a paused voice from the paused position.
    void UnPause();
    void Stop();

    // True while playing or waiting for a delayed start; false when paused,
    // stopped or finished.
    bool IsPlaying() const;
    bool IsPaused() const;
    // Seconds into the clip of the current voice (0 while pending or idle).
    float GetTime() const;

    void SetVolume(float v);
    float GetVolume() const { return volume; }
    // Replaces the clip; a voice playing the old clip is stopped.
    void SetClip(std::shared_ptr<AudioClip> c);
    const std::shared_ptr<AudioClip>& GetClip() const { return clip; }
    void SetLoop(bool l);
    void SetMute(bool m);

    // "<object name>/<label>", as written in the trace.
    std::string TraceName() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Pushes field changes (volume, mute, loop) to the voice. Called by the
    // audio frame system.
    void SyncVoice();

private:
    void StartVoice(double delaySeconds, const char* action);
    // Stops the voice without a trace line when there is nothing to stop.
    void StopVoice(bool traceAlways);
    void Emit(const char* action, double delaySeconds = 0.0) const;
    float EffectiveVolume() const { return mute ? 0.0f : volume; }

    uint32_t voice_ = 0;  // AudioMixer::VoiceId, 0 = none
    float appliedVolume_ = -1.0f;
    bool appliedLoop_ = false;
};

}  // namespace Engine
