#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/VorbisStream.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {

// Longest delay or start offset accepted, in seconds; keeps frame counts in range.
constexpr double kMaxSeconds = 24.0 * 3600.0;
// Voices reserved up front so that Play rarely allocates while the audio thread waits.
constexpr size_t kReservedVoices = 64;
// Frames a streamed voice decodes at a time into its buffer (about 46 ms).
constexpr int kStreamChunk = 2048;

float SaneGain(float v) { return std::isfinite(v) && v > 0.0f ? v : 0.0f; }

int64_t SecondsToFrames(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0) return 0;
    return std::llround(std::min(seconds, kMaxSeconds) * AudioClip::kSampleRate);
}

}  // namespace

struct AudioMixer::Impl {
    struct Voice {
        VoiceId id = kNoVoice;
        std::shared_ptr<AudioClip> clip;  // keeps `data` alive
        const float* data = nullptr;
        int64_t frames = 0;
        int64_t position = 0;  // next clip frame to mix
        int64_t delay = 0;     // mixed frames still to wait before starting
        float volume = 1.0f;
        bool loop = false;
        bool paused = false;
        bool ended = false;  // finished in Mix; dropped by the next call from the main thread
        // Streamed clips: the decoder and the frames decoded ahead of the mix.
        std::unique_ptr<VorbisStream> stream;
        std::vector<float> buffer;
        int bufferFill = 0;  // frames in buffer
        int bufferRead = 0;  // frames of buffer already mixed
    };

    mutable std::mutex mutex;
    std::vector<Voice> voices;
    VoiceId nextId = 1;
    bool muted = false;
    float master = 1.0f;
    // Output limiter: ceiling (0 = off) and the gain it applies now.
    float ceiling = 0.0f;
    float limiterGain = 1.0f;

    // Called with the mutex held, never from Mix: clip references are
    // released here so no clip is freed on the audio thread.
    void Reap() {
        voices.erase(std::remove_if(voices.begin(), voices.end(), [](const Voice& v) { return v.ended; }),
                     voices.end());
    }

    Voice* Find(VoiceId id) {
        if (id == kNoVoice) return nullptr;
        for (Voice& v : voices) {
            if (v.id == id) return v.ended ? nullptr : &v;
        }
        return nullptr;
    }
    const Voice* Find(VoiceId id) const { return const_cast<Impl*>(this)->Find(id); }

    // Advances one voice by `frames` output frames, adding it at `gain`
    // (0 = silent but still advancing). Returns true when it added samples.
    static bool MixVoice(Voice& v, float* out, int frames, float gain) {
        int i = 0;
        if (v.delay > 0) {
            const int64_t wait = std::min<int64_t>(v.delay, frames);
            v.delay -= wait;
            i = static_cast<int>(wait);
        }
        if (v.clip->IsStreamed()) return MixStream(v, out, i, frames, gain);
        bool added = false;
        while (i < frames) {
            const int64_t left = v.frames - v.position;
            const int n = static_cast<int>(std::min<int64_t>(left, frames - i));
            if (gain > 0.0f && n > 0) {
                const float* src = v.data + v.position * 2;
                float* dst = out + static_cast<ptrdiff_t>(i) * 2;
                for (int k = 0; k < n * 2; ++k) dst[k] += src[k] * gain;
                added = true;
            }
            v.position += n;
            i += n;
            if (v.position >= v.frames) {
                if (!v.loop) {
                    v.ended = true;
                    break;
                }
                v.position = 0;  // seamless: the next sample is frame 0 of the clip
            }
        }
        return added;
    }

    // Decodes the next chunk into the voice's buffer; at the end of the
    // stream a looping voice starts again from frame 0. False when the voice
    // has ended.
    static bool Refill(Voice& v) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            v.bufferRead = 0;
            v.bufferFill = v.stream ? v.stream->Read(v.buffer.data(), kStreamChunk) : 0;
            if (v.bufferFill > 0) return true;
            if (!v.loop || !v.stream || !v.stream->Seek(0)) break;
            v.position = 0;  // seamless: the next sample is frame 0 of the clip
        }
        v.ended = true;
        return false;
    }

    // The streamed counterpart of the loop above, from output frame i on.
    static bool MixStream(Voice& v, float* out, int i, int frames, float gain) {
        bool added = false;
        while (i < frames) {
            if (v.bufferRead >= v.bufferFill && !Refill(v)) break;
            const int n = std::min(v.bufferFill - v.bufferRead, frames - i);
            if (gain > 0.0f) {
                const float* src = v.buffer.data() + static_cast<ptrdiff_t>(v.bufferRead) * 2;
                float* dst = out + static_cast<ptrdiff_t>(i) * 2;
                for (int k = 0; k < n * 2; ++k) dst[k] += src[k] * gain;
                added = true;
            }
            v.bufferRead += n;
            v.position += n;
            i += n;
        }
        return added;
    }
};

AudioMixer& AudioMixer::Get() {
    // Never destroyed: the device callback may still run during static destruction.
    static AudioMixer* instance = new AudioMixer();
    return *instance;
}

AudioMixer::AudioMixer() : impl_(std::make_unique<Impl>()) { impl_->voices.reserve(kReservedVoices); }

AudioMixer::~AudioMixer() = default;

AudioMixer::VoiceId AudioMixer::Play(std::shared_ptr<AudioClip> clip, float volume, bool loop, double delaySeconds,
                                     double startTimeSeconds) {
    if (!clip) {
        Log::Error("AudioMixer: Play called without a clip");
        return kNoVoice;
    }
    if (clip->Frames() <= 0) {
        Log::Warning("AudioMixer: clip '" + clip->Name() + "' is empty; nothing to play");
        return kNoVoice;
    }
    Impl::Voice v;
    v.data = clip->Data();
    v.frames = clip->Frames();
    v.clip = std::move(clip);
    v.volume = SaneGain(volume);
    v.loop = loop;
    v.delay = SecondsToFrames(delaySeconds);
    v.position = SecondsToFrames(startTimeSeconds);
    if (loop) v.position %= v.frames;
    else v.position = std::min(v.position, v.frames);  // past the end: finishes on the next mix
    if (v.clip->IsStreamed()) {
        // Opened and positioned here, on the caller's thread; the mix then
        // only decodes chunk by chunk.
        v.stream = v.clip->OpenStream();
        if (!v.stream) {
            Log::Error("AudioMixer: clip '" + v.clip->Name() + "' can no longer be decoded; nothing to play");
            return kNoVoice;
        }
        if (v.position > 0 && !v.stream->Seek(v.position)) v.stream.reset();  // past its end: finishes on the next mix
        v.buffer.assign(size_t{kStreamChunk} * 2, 0.0f);
        Impl::Refill(v);
        v.ended = false;  // a voice that has nothing to play ends in the mix, like a decoded one
    }

    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->Reap();
    v.id = impl_->nextId++;
    if (impl_->nextId == kNoVoice) impl_->nextId = 1;
    const VoiceId id = v.id;
    impl_->voices.push_back(std::move(v));
    return id;
}

void AudioMixer::Stop(VoiceId id) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    if (Impl::Voice* v = impl_->Find(id)) v->ended = true;
    impl_->Reap();
}

void AudioMixer::Pause(VoiceId id) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    if (Impl::Voice* v = impl_->Find(id)) v->paused = true;
}

void AudioMixer::Resume(VoiceId id) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    if (Impl::Voice* v = impl_->Find(id)) v->paused = false;
}

void AudioMixer::SetVolume(VoiceId id, float volume) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    if (Impl::Voice* v = impl_->Find(id)) v->volume = SaneGain(volume);
}

void AudioMixer::SetLoop(VoiceId id, bool loop) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    if (Impl::Voice* v = impl_->Find(id)) v->loop = loop;
}

bool AudioMixer::IsPlaying(VoiceId id) const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    const Impl::Voice* v = impl_->Find(id);
    return v && !v->paused;
}

bool AudioMixer::IsPaused(VoiceId id) const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    const Impl::Voice* v = impl_->Find(id);
    return v && v->paused;
}

double AudioMixer::GetTime(VoiceId id) const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    const Impl::Voice* v = impl_->Find(id);
    if (!v || v->delay > 0) return 0.0;
    return static_cast<double>(v->position) / AudioClip::kSampleRate;
}

void AudioMixer::SetMuted(bool muted) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->muted = muted;
}

bool AudioMixer::IsMuted() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->muted;
}

void AudioMixer::SetMasterVolume(float volume) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->master = SaneGain(volume);
}

float AudioMixer::MasterVolume() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->master;
}

void AudioMixer::Mix(float* outStereo, int frames) {
    if (!outStereo || frames <= 0) return;
    std::lock_guard<std::mutex> lock(impl_->mutex);
    bool added = false;
    for (Impl::Voice& v : impl_->voices) {
        if (v.ended || v.paused) continue;
        const float gain = impl_->muted ? 0.0f : v.volume * impl_->master;
        added |= Impl::MixVoice(v, outStereo, frames, gain);
    }
    if (!added) return;
    if (impl_->ceiling > 0.0f) {
        // A peak above the ceiling lowers the gain at once (nothing passes
        // above it); the gain then recovers with a 0.1 s time constant, so
        // a loud moment ducks the mix smoothly instead of clipping it.
        const float release = 1.0f - std::exp(-1.0f / (0.1f * static_cast<float>(AudioClip::kSampleRate)));
        float g = impl_->limiterGain;
        for (int i = 0; i < frames; ++i) {
            float* f = outStereo + i * 2;
            const float peak = std::max(std::fabs(f[0]), std::fabs(f[1]));
            const float allowed = peak > impl_->ceiling ? impl_->ceiling / peak : 1.0f;
            g = std::min(allowed, g + (1.0f - g) * release);
            f[0] *= g;
            f[1] *= g;
        }
        impl_->limiterGain = g;
    }
    for (int k = 0; k < frames * 2; ++k) outStereo[k] = std::clamp(outStereo[k], -1.0f, 1.0f);
}

void AudioMixer::SetLimiter(float ceiling) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->ceiling = std::isfinite(ceiling) && ceiling > 0.0f ? std::min(ceiling, 1.0f) : 0.0f;
    impl_->limiterGain = 1.0f;
}

float AudioMixer::LimiterCeiling() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->ceiling;
}

void AudioMixer::StopAll() {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->voices.clear();
}

int AudioMixer::VoiceCount() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return static_cast<int>(std::count_if(impl_->voices.begin(), impl_->voices.end(),
                                          [](const Impl::Voice& v) { return !v.ended; }));
}

}  // namespace Engine
