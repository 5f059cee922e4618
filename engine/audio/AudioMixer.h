#pragma once
// Software mixer: sums the playing voices into a 44100 Hz stereo float stream.
#include <cstdint>
#include <memory>

namespace Engine {

class AudioClip;

// The one mixer of the process. Real-time runs feed it from the audio device
// callback (another thread); headless runs pull Mix() once per frame so a
// recording is sample-exact with the frame clock. Every method is
// thread-safe. Times are in seconds, volumes are linear gains (1 = unity).
class AudioMixer {
public:
    using VoiceId = uint32_t;  // 0 means "no voice"
    static constexpr VoiceId kNoVoice = 0;

    static AudioMixer& Get();

    // Starts a voice on the clip after delaySeconds of mixed output, from
    // startTimeSeconds into the clip. The mixer keeps the clip alive while
    // the voice exists. Returns kNoVoice for a null or empty clip.
    VoiceId Play(std::shared_ptr<AudioClip> clip, float volume, bool loop, double delaySeconds = 0,
                 double startTimeSeconds = 0);

    // Unknown or released ids are ignored by every per-voice call.
    void Stop(VoiceId id);
    // Pausing a voice that is waiting for its delayed start also holds the delay.
    void Pause(VoiceId id);
    void Resume(VoiceId id);
    void SetVolume(VoiceId id, float volume);
    void SetLoop(VoiceId id, bool loop);

    // True while waiting for a delayed start or playing; false when paused,
    // stopped, finished or unknown.
    bool IsPlaying(VoiceId id) const;
    bool IsPaused(VoiceId id) const;
    // Seconds into the clip; 0 while waiting for a delayed start or unknown.
    double GetTime(VoiceId id) const;

    // Muted: every voice is silent but keeps advancing (the scene's listener
    // is disabled).
    void SetMuted(bool muted);
    bool IsMuted() const;
    // Linear gain applied to the sum of all voices.
    void SetMasterVolume(float volume);
    float MasterVolume() const;
    // Output limiter: peaks of the mixed sum above `ceiling` (linear, up to
    // 1) are turned down instead of clipped: the gain drops at once to keep
    // the peak at the ceiling and recovers over about 0.1 s. 0 (the default)
    // switches it off: the sum is only clamped to [-1, 1].
    void SetLimiter(float ceiling);
    float LimiterCeiling() const;

    // Adds `frames` stereo frames of the voices into outStereo (2 * frames
    // floats, caller-owned) and clamps the result to [-1, 1]. With no active
    // voice the buffer is left untouched. Delays count mixed frames, so a
    // 0.5 s delay starts at frame 22050. Streamed clips are decoded here, a
    // chunk of about 46 ms at a time, so the output is the same sample for
    // sample whichever thread pulls it. Never logs and never frees a clip,
    // so it is safe on the audio thread.
    void Mix(float* outStereo, int frames);

    // Stops and releases every voice.
    void StopAll();
    // Number of voices that exist (pending, playing or paused).
    int VoiceCount() const;

    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

private:
    AudioMixer();
    ~AudioMixer();

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Engine
