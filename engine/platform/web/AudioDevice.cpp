// The browser's back end of AudioDevice: Emscripten's OpenAL (on the page's
// Web Audio) plays a queue of short buffers that the platform refills from
// the pull function once per frame, on the main thread (the page has no
// audio thread of ours). WAV files are read by a small RIFF reader.
#include "engine/platform/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/web/WebAudioPump.h"

namespace Engine {
namespace {

// Six buffers of 1024 frames: about 140 ms queued at 44.1 kHz, enough for a
// slow frame (a scene load) without a gap, short enough to follow a tap.
constexpr int kBuffers = 6;
constexpr int kBufferFrames = 1024;

// A non-zero source is the mark of an open device: Open creates it only after the context is
// current, and Close puts the whole struct back to its defaults.
struct Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    ALuint source = 0;
    ALuint buffers[kBuffers] = {};
    int sampleRate = 44100;
    int channels = 2;
    AudioDevice::Pull pull;
    bool suspended = false;
    std::vector<float> mix;
    std::vector<int16_t> samples;
};

Device& D() {
    static Device d;
    return d;
}

bool IsOpenNow() { return D().source != 0; }

// Mixes one buffer and uploads it. The mix is zeroed first, so with no pull function or while
// suspended the buffer holds silence instead of the previous sound. The pull function is given a
// count of frames, not of samples.
void Fill(Device& d, ALuint buffer) {
    const size_t count = static_cast<size_t>(kBufferFrames) * static_cast<size_t>(d.channels);
    d.mix.assign(count, 0.0f);
    if (d.pull && !d.suspended) d.pull(d.mix.data(), kBufferFrames);
    d.samples.resize(count);
    for (size_t i = 0; i < count; ++i) {
        // Clamping comes before scaling, because a louder mix such as 1.5 would give 49151, which
        // does not fit in 16 bits. Full scale maps to 32767 and -32767.
        const float v = std::clamp(d.mix[i], -1.0f, 1.0f);
        d.samples[i] = static_cast<int16_t>(std::lround(v * 32767.0f));
    }
    alBufferData(buffer, d.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, d.samples.data(),
                 static_cast<ALsizei>(count * sizeof(int16_t)), d.sampleRate);
}

// The page's audio context, which browsers keep suspended until the user
// has touched, clicked or typed.
EM_JS(void, ResumePageAudio, (), {
    if (typeof AL === "undefined" || !AL.contexts) return;
    for (var id in AL.contexts) {
        var ctx = AL.contexts[id];
        if (ctx && ctx.audioCtx && ctx.audioCtx.state === "suspended") ctx.audioCtx.resume();
    }
});

// The top byte is widened to unsigned before the shift, since a value of 0x80 or more shifted by
// 24 does not fit in a signed int.
uint32_t Le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

namespace WebAudioPump {

void Pump() {
    Device& d = D();
    if (!d.source) return;
    ALint processed = 0;
    alGetSourcei(d.source, AL_BUFFERS_PROCESSED, &processed);
    // Buffers come off the queue oldest first and go back at its end, so the sound stays in order.
    // Only played buffers may be unqueued, hence the count asked for above.
    while (processed-- > 0) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(d.source, 1, &buffer);
        Fill(d, buffer);
        alSourceQueueBuffers(d.source, 1, &buffer);
    }
    ALint state = 0;
    alGetSourcei(d.source, AL_SOURCE_STATE, &state);
    // An emptied queue (a frame slower than the queue) stops the source.
    if (state != AL_PLAYING && !d.suspended) alSourcePlay(d.source);
}

void SetSuspended(bool suspended) {
    Device& d = D();
    // The flag is kept even with no device open. While it is set, Pump does not restart the paused
    // source and Fill does not call the pull function.
    d.suspended = suspended;
    if (!d.source) return;
    if (suspended) alSourcePause(d.source);
    else alSourcePlay(d.source);
}

void ResumeAfterGesture() {
    if (IsOpenNow()) ResumePageAudio();
}

}  // namespace WebAudioPump

bool AudioDevice::Open(int sampleRate, int channels, Pull pull) {
    Device& d = D();
    // A second Open keeps the running device with its first rate, channels and pull function; call
    // Close first to change them.
    if (d.source) return true;
    if (channels < 1 || channels > 2) {
        Log::Warning("AudioDevice: " + std::to_string(channels) + " channels are not played here; running silently");
        return false;
    }
    d.device = alcOpenDevice(nullptr);
    if (!d.device) {
        Log::Warning("AudioDevice: the browser gives no audio output; running silently");
        return false;
    }
    d.context = alcCreateContext(d.device, nullptr);
    // Both handles are undone and cleared on failure. The source is still 0 here, so the device
    // counts as closed and a later Open can try again.
    if (!d.context || !alcMakeContextCurrent(d.context)) {
        Log::Warning("AudioDevice: no audio context in this browser; running silently");
        if (d.context) alcDestroyContext(d.context);
        alcCloseDevice(d.device);
        d.context = nullptr;
        d.device = nullptr;
        return false;
    }
    // These must be set before the buffers are filled, because Fill reads all three.
    d.sampleRate = sampleRate;
    d.channels = channels;
    d.pull = std::move(pull);
    alGenSources(1, &d.source);
    alGenBuffers(kBuffers, d.buffers);
    // Unless suspended, this calls the pull function six times, for 6 * 1024 = 6144 frames, before
    // Open returns. Whatever it reads must be ready by then.
    for (ALuint buffer : d.buffers) Fill(d, buffer);
    alSourceQueueBuffers(d.source, kBuffers, d.buffers);
    alSourcePlay(d.source);
    Log::Info("AudioDevice: opened the browser's output, " + std::to_string(sampleRate) + " Hz, " +
              std::to_string(kBuffers) + " buffers of " + std::to_string(kBufferFrames) + " frames");
    return true;
}

void AudioDevice::Close() {
    Device& d = D();
    if (!d.source) return;
    alSourceStop(d.source);
    // Detaching the queue comes before the deletes, because OpenAL refuses to delete a buffer
    // still attached to a source. Both deletes need the context current, so it is released only
    // after them, and the device is closed last.
    alSourcei(d.source, AL_BUFFER, 0);
    alDeleteSources(1, &d.source);
    alDeleteBuffers(kBuffers, d.buffers);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(d.context);
    alcCloseDevice(d.device);
    d = Device{};
}

bool AudioDevice::IsOpen() { return IsOpenNow(); }

bool AudioDevice::DecodeWav(std::vector<unsigned char> file, int sampleRate, int channels, std::vector<float>& out,
                            std::string& error) {
    if (file.size() < 12 || std::memcmp(file.data(), "RIFF", 4) != 0 || std::memcmp(file.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF WAVE file";
        return false;
    }
    int format = 0, sourceChannels = 0, bits = 0;
    uint32_t rate = 0;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    // Walks the chunks after the 12-byte header: a four-letter id, a 32-bit size, then the body.
    // Chunks other than the format and the data are skipped, and the walk ends at the data, so the
    // format has to come before it.
    for (size_t at = 12; at + 8 <= file.size();) {
        const uint32_t size = Le32(file.data() + at + 4);
        const uint8_t* body = file.data() + at + 8;
        const size_t left = file.size() - at - 8;
        if (std::memcmp(file.data() + at, "fmt ", 4) == 0 && size >= 16 && left >= 16) {
            format = Le16(body);
            sourceChannels = Le16(body + 2);
            rate = Le32(body + 4);
            bits = Le16(body + 14);
            // WAVE_FORMAT_EXTENSIBLE names the real format in its sub-format.
            if (format == 0xFFFE && size >= 26 && left >= 26) format = Le16(body + 24);
        } else if (std::memcmp(file.data() + at, "data", 4) == 0) {
            data = body;
            dataSize = std::min<size_t>(size, left);  // a file cut short keeps what it holds
            break;
        }
        // RIFF pads odd chunks to an even length: a size of 5 moves on by 8 + 5 + 1 = 14 bytes.
        at += 8 + static_cast<size_t>(size) + (size & 1);
    }
    const bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool ieee = format == 3 && bits == 32;
    // Passing this check also guarantees at least one byte per sample and one channel, so the
    // division for the frame count below is never by zero.
    if (!data || (!pcm && !ieee) || sourceChannels < 1 || rate < 1000 || rate > 384000) {
        error = "unsupported WAV layout (format " + std::to_string(format) + ", " + std::to_string(bits) + " bits, " +
                std::to_string(sourceChannels) + " channels, " + std::to_string(rate) + " Hz)";
        return false;
    }
    const size_t bytesPerSample = static_cast<size_t>(bits / 8);
    // The division drops an incomplete last frame: 10 bytes of 16-bit stereo give 2 frames.
    const size_t frames = dataSize / (bytesPerSample * static_cast<size_t>(sourceChannels));
    auto sample = [&](size_t frame, int channel) -> float {
        const uint8_t* p = data + (frame * static_cast<size_t>(sourceChannels) + static_cast<size_t>(channel)) * bytesPerSample;
        if (ieee) {
            float f;
            const uint32_t u = Le32(p);
            std::memcpy(&f, &u, sizeof f);
            // NaN or infinity would spread through the interpolation into the output, so it
            // becomes silence.
            return std::isfinite(f) ? f : 0.0f;
        }
        switch (bits) {
            // 8-bit WAV samples are unsigned around 128: 0 gives -1, 128 gives 0 and 255 gives
            // about 0.992.
            case 8: return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
            case 16: return static_cast<float>(static_cast<int16_t>(Le16(p))) / 32768.0f;
            case 24: {
                int32_t v = p[0] | (p[1] << 8) | (p[2] << 16);
                // Extends the sign of bit 23: 0xFFFFFF is 16777215, less 16777216 makes -1.
                if (v & 0x800000) v -= 0x1000000;
                return static_cast<float>(v) / 8388608.0f;
            }
            default: return static_cast<float>(static_cast<int32_t>(Le32(p))) / 2147483648.0f;
        }
    };
    // Linear resampling to the mixer's rate; mono is copied to both sides,
    // more than two channels keep the first pair.
    const double step = static_cast<double>(rate) / static_cast<double>(sampleRate);
    // Counts the output positions up to the last source frame. Four frames at 22050 Hz played at
    // 44100 Hz have a step of 0.5, so floor(3 / 0.5) + 1 = 7. Zero frames are handled apart
    // because frames - 1 would wrap around.
    const size_t outFrames = frames == 0 ? 0 : static_cast<size_t>(std::floor((frames - 1) / step)) + 1;
    // The samples are appended; what the caller already had in out stays.
    out.reserve(out.size() + outFrames * static_cast<size_t>(channels));
    for (size_t i = 0; i < outFrames; ++i) {
        const double position = static_cast<double>(i) * step;
        const size_t a = std::min(static_cast<size_t>(position), frames - 1);
        // At the last frame there is no next one, so it is blended with itself.
        const size_t b = std::min(a + 1, frames - 1);
        const float t = static_cast<float>(position - static_cast<double>(a));
        for (int c = 0; c < channels; ++c) {
            // With one output channel only the first source channel is used; the others are not
            // mixed in.
            const int from = std::min(c, sourceChannels - 1);
            out.push_back(sample(a, from) * (1 - t) + sample(b, from) * t);
        }
    }
    return true;
}

}  // namespace Engine
