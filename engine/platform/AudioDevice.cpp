#include "engine/platform/AudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/core/Log.h"

namespace Engine {
namespace {

SDL_AudioDeviceID g_device = 0;
// Set before the device starts and cleared after it stopped, so the audio
// thread reads them without a lock.
AudioDevice::Pull g_pull;
int g_channels = 2;

// Runs on SDL's audio thread: silence first, then the pull function adds the voices.
void SDLCALL FillAudio(void* /*userdata*/, Uint8* stream, int len) {
    std::memset(stream, 0, static_cast<size_t>(len));
    const int frames = len / static_cast<int>(sizeof(float) * static_cast<size_t>(g_channels));
    if (g_pull) g_pull(reinterpret_cast<float*>(stream), frames);
}

}  // namespace

bool AudioDevice::Open(int sampleRate, int channels, Pull pull) {
    if (g_device != 0) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("AudioDevice: no audio subsystem (") + SDL_GetError() + "); running silently");
        return false;
    }
    SDL_AudioSpec want;
    SDL_zero(want);
    want.freq = sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = static_cast<Uint8>(channels);
    want.samples = 1024;
    want.callback = FillAudio;
    SDL_AudioSpec have;
    SDL_zero(have);
    // No allowed changes: SDL converts to whatever the hardware wants.
    g_pull = std::move(pull);
    g_channels = channels;
    g_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (g_device == 0) {
        g_pull = nullptr;
        Log::Warning(std::string("AudioDevice: cannot open the default output device (") + SDL_GetError() +
                     "); running silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    Log::Info(std::string("AudioDevice: opened ") + (driver ? driver : "?") + " output, " +
              std::to_string(have.freq) + " Hz, " + std::to_string(have.samples) + "-frame buffers");
    SDL_PauseAudioDevice(g_device, 0);
    return true;
}

void AudioDevice::Close() {
    if (g_device == 0) return;
    // SDL_CloseAudioDevice waits for a running callback to return.
    SDL_CloseAudioDevice(g_device);
    g_device = 0;
    g_pull = nullptr;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioDevice::IsOpen() { return g_device != 0; }

namespace {

uint32_t Le32(const unsigned char* p) {
    return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}
void PutLe32(unsigned char* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

// SDL allocates every chunk it reads by its declared length, so a few bytes
// declaring gigabytes cost gigabytes. The copy handed to SDL declares no
// chunk (nor the whole RIFF) longer than the bytes that follow it: a file cut
// short keeps what it holds.
bool ClampWavChunks(std::vector<unsigned char>& file, std::string& error) {
    if (file.size() < 12 || std::memcmp(file.data(), "RIFF", 4) != 0 || std::memcmp(file.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF WAVE file";
        return false;
    }
    const size_t riffLeft = file.size() - 8;
    if (Le32(file.data() + 4) > riffLeft) PutLe32(file.data() + 4, static_cast<uint32_t>(std::min<size_t>(riffLeft, UINT32_MAX)));
    for (size_t at = 12; at + 8 <= file.size();) {
        const size_t left = file.size() - at - 8;
        uint32_t size = Le32(file.data() + at + 4);
        if (size > left) {
            size = static_cast<uint32_t>(left);
            PutLe32(file.data() + at + 4, size);
        }
        at += 8 + static_cast<size_t>(size) + (size & 1u);
    }
    return true;
}

}  // namespace

bool AudioDevice::DecodeWav(std::vector<unsigned char> file, int sampleRate, int channels, std::vector<float>& outStereo,
                            std::string& error) {
    if (!ClampWavChunks(file, error)) return false;
    SDL_RWops* rw = SDL_RWFromConstMem(file.data(), static_cast<int>(std::min<size_t>(file.size(), INT32_MAX)));
    if (!rw) {
        error = SDL_GetError();
        return false;
    }
    SDL_AudioSpec spec;
    SDL_zero(spec);
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // freesrc = 1: SDL closes rw on success and failure alike.
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) {
        error = SDL_GetError();
        return false;
    }
    if (!buffer || length == 0) {
        // A data chunk of zero bytes: nothing to play (SDL hands back no buffer).
        SDL_FreeWAV(buffer);
        error = "the WAV data holds no samples";
        return false;
    }
    SDL_AudioCVT cvt;
    const int built = SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS,
                                        static_cast<Uint8>(channels), sampleRate);
    if (built < 0) {
        error = std::string("unsupported WAV layout (") + SDL_GetError() + ")";
        SDL_FreeWAV(buffer);
        return false;
    }
    if (built == 0) {
        // Already in the wanted rate, channels and float samples.
        const size_t count = length / sizeof(float);
        if (count == 0) {
            SDL_FreeWAV(buffer);
            error = "the WAV data holds no samples";
            return false;
        }
        const size_t base = outStereo.size();
        outStereo.resize(base + count);
        std::memcpy(outStereo.data() + base, buffer, count * sizeof(float));
        SDL_FreeWAV(buffer);
        return true;
    }
    const size_t capacity = static_cast<size_t>(length) * static_cast<size_t>(cvt.len_mult);
    if (capacity > static_cast<size_t>(SDL_MAX_SINT32)) {
        error = "WAV too large to convert";
        SDL_FreeWAV(buffer);
        return false;
    }
    cvt.len = static_cast<int>(length);
    cvt.buf = static_cast<Uint8*>(SDL_malloc(capacity));
    if (!cvt.buf) {
        error = "out of memory converting WAV";
        SDL_FreeWAV(buffer);
        return false;
    }
    std::memcpy(cvt.buf, buffer, length);
    SDL_FreeWAV(buffer);
    if (SDL_ConvertAudio(&cvt) != 0) {
        error = std::string("WAV conversion failed (") + SDL_GetError() + ")";
        SDL_free(cvt.buf);
        return false;
    }
    const size_t frames = static_cast<size_t>(cvt.len_cvt) / (sizeof(float) * static_cast<size_t>(channels));
    if (frames == 0) {
        // Too few bytes for one frame at the output rate (a tiny chunk, or a
        // rate far above the output's).
        SDL_free(cvt.buf);
        error = "the WAV data holds no whole sample frame";
        return false;
    }
    const size_t base = outStereo.size();
    outStereo.resize(base + frames * static_cast<size_t>(channels));
    std::memcpy(outStereo.data() + base, cvt.buf, frames * static_cast<size_t>(channels) * sizeof(float));
    SDL_free(cvt.buf);
    return true;
}

}  // namespace Engine
