#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "engine/core/Log.h"
#include "engine/platform/AudioDevice.h"

// Debian ships the whole decoder as stb_vorbis.h (declarations followed by
// the implementation); this is the one translation unit that compiles it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wunused-value"
#pragma GCC diagnostic ignored "-Wmisleading-indentation"
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb/stb_vorbis.h>
#pragma GCC diagnostic pop
// The decoder leaves short macros defined; keep them out of the code below.
#undef L
#undef C
#undef R

namespace Engine {
namespace {

// Refuse files whose decoded size would be absurd (about 25 minutes stereo).
constexpr int64_t kMaxFrames = int64_t{AudioClip::kSampleRate} * 60 * 25;

std::string Stem(const std::string& path) { return std::filesystem::path(path).stem().string(); }

bool ReadWholeFile(const std::string& path, std::vector<unsigned char>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Linear interpolation from `rate` to 44100 Hz, per channel, in place.
void ResampleStereo(std::vector<float>& stereo, int rate) {
    if (rate == AudioClip::kSampleRate || stereo.empty()) return;
    const int64_t inFrames = static_cast<int64_t>(stereo.size() / 2);
    const double step = static_cast<double>(rate) / AudioClip::kSampleRate;  // input frames per output frame
    const int64_t outFrames = std::max<int64_t>(1, std::llround(static_cast<double>(inFrames) / step));
    std::vector<float> out(static_cast<size_t>(outFrames) * 2);
    for (int64_t i = 0; i < outFrames; ++i) {
        const double src = static_cast<double>(i) * step;
        int64_t i0 = static_cast<int64_t>(src);
        if (i0 >= inFrames) i0 = inFrames - 1;
        const int64_t i1 = std::min(i0 + 1, inFrames - 1);
        const float t = static_cast<float>(src - static_cast<double>(i0));
        for (int c = 0; c < 2; ++c) {
            const float a = stereo[static_cast<size_t>(i0 * 2 + c)];
            const float b = stereo[static_cast<size_t>(i1 * 2 + c)];
            out[static_cast<size_t>(i * 2 + c)] = a + (b - a) * t;
        }
    }
    stereo.swap(out);
}

// Folds one Vorbis frame of `channels` channels (Vorbis I channel order) into
// stereo. Centre goes to both sides at -3 dB, surrounds to their side, LFE is
// dropped; each side is normalised by its summed weight so nothing clips.
void AppendStereoFrame(float** channelData, int channels, int n, std::vector<float>& out) {
    constexpr float k = 0.70710678f;
    // Per-channel weights {left, right} for 3..8 channels.
    static const float kMix[6][8][2] = {
        {{1, 0}, {k, k}, {0, 1}},                                                  // 3: L C R
        {{1, 0}, {0, 1}, {k, 0}, {0, k}},                                          // 4: FL FR RL RR
        {{1, 0}, {k, k}, {0, 1}, {k, 0}, {0, k}},                                  // 5: FL C FR RL RR
        {{1, 0}, {k, k}, {0, 1}, {k, 0}, {0, k}, {0, 0}},                          // 6: + LFE
        {{1, 0}, {k, k}, {0, 1}, {k, 0}, {0, k}, {k * k, k * k}, {0, 0}},          // 7: FL C FR SL SR RC LFE
        {{1, 0}, {k, k}, {0, 1}, {k, 0}, {0, k}, {k, 0}, {0, k}, {0, 0}},          // 8: FL C FR SL SR RL RR LFE
    };
    const size_t base = out.size();
    out.resize(base + static_cast<size_t>(n) * 2);
    float* dst = out.data() + base;
    if (channels == 1) {
        for (int i = 0; i < n; ++i) dst[i * 2] = dst[i * 2 + 1] = channelData[0][i];
        return;
    }
    if (channels == 2 || channels > 8) {
        // Beyond 8 channels the layout is application defined; keep the first pair.
        for (int i = 0; i < n; ++i) {
            dst[i * 2] = channelData[0][i];
            dst[i * 2 + 1] = channelData[1][i];
        }
        return;
    }
    const auto& mix = kMix[channels - 3];
    float sumL = 0, sumR = 0;
    for (int c = 0; c < channels; ++c) {
        sumL += mix[c][0];
        sumR += mix[c][1];
    }
    for (int i = 0; i < n; ++i) {
        float l = 0, r = 0;
        for (int c = 0; c < channels; ++c) {
            l += channelData[c][i] * mix[c][0];
            r += channelData[c][i] * mix[c][1];
        }
        dst[i * 2] = l / sumL;
        dst[i * 2 + 1] = r / sumR;
    }
}

bool DecodeVorbis(const std::vector<unsigned char>& bytes, std::vector<float>& out, std::string& error) {
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        error = "file too large";
        return false;
    }
    // The decoder works inside an arena we own: its error paths in header
    // parsing can forget heap blocks, which an arena makes harmless. Grown
    // and retried while the stream needs more.
    std::vector<char> arena(size_t{256} << 10);
    int code = 0;
    stb_vorbis* v = nullptr;
    for (;;) {
        stb_vorbis_alloc alloc{arena.data(), static_cast<int>(arena.size())};
        v = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &code, &alloc);
        if (v || code != VORBIS_outofmem || arena.size() >= (size_t{64} << 20)) break;
        arena.assign(arena.size() * 4, 0);
    }
    if (!v) {
        error = "not a readable Ogg Vorbis stream (stb_vorbis error " + std::to_string(code) + ")";
        return false;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    if (info.channels < 1 || info.sample_rate < 1000 || info.sample_rate > 384000) {
        stb_vorbis_close(v);
        error = "unsupported Vorbis stream (" + std::to_string(info.channels) + " channels, " +
                std::to_string(info.sample_rate) + " Hz)";
        return false;
    }
    const unsigned int expected = stb_vorbis_stream_length_in_samples(v);
    if (expected > 0 && expected < static_cast<unsigned int>(kMaxFrames)) out.reserve(size_t{expected} * 2);
    for (;;) {
        int channels = 0;
        float** data = nullptr;
        const int n = stb_vorbis_get_frame_float(v, &channels, &data);
        if (n <= 0) break;
        AppendStereoFrame(data, channels, n, out);
        if (static_cast<int64_t>(out.size() / 2) > kMaxFrames) {
            stb_vorbis_close(v);
            error = "decoded stream too long";
            return false;
        }
    }
    stb_vorbis_close(v);
    if (out.empty()) {
        error = "Ogg Vorbis stream holds no audio";
        return false;
    }
    ResampleStereo(out, info.sample_rate);
    return true;
}

bool HasExtension(const std::string& path, const char* ext) {
    std::string e = std::filesystem::path(path).extension().string();
    std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return e == ext;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples) : name_(std::move(name)), samples_(std::move(samples)) {}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> stereoInterleaved) {
    if (stereoInterleaved.size() % 2 != 0) {
        Log::Warning("AudioClip '" + name + "': odd sample count " + std::to_string(stereoInterleaved.size()) +
                     " for stereo data; dropping the last sample");
        stereoInterleaved.pop_back();
    }
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(stereoInterleaved)));
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        Log::Error("AudioClip: cannot open '" + path + "': no such file");
        return nullptr;
    }
    std::vector<unsigned char> bytes;
    if (!ReadWholeFile(path, bytes)) {
        Log::Error("AudioClip: cannot read '" + path + "'");
        return nullptr;
    }
    if (bytes.size() < 12) {
        Log::Error("AudioClip: '" + path + "' is empty or truncated (" + std::to_string(bytes.size()) + " bytes)");
        return nullptr;
    }
    // The content decides the decoder; the extension only breaks ties.
    const bool isRiff = std::memcmp(bytes.data(), "RIFF", 4) == 0 || std::memcmp(bytes.data(), "RIFX", 4) == 0;
    const bool isOgg = std::memcmp(bytes.data(), "OggS", 4) == 0;
    std::vector<float> stereo;
    std::string error;
    bool ok = false;
    if (isOgg || (!isRiff && HasExtension(path, ".ogg"))) {
        bytes.shrink_to_fit();
        ok = DecodeVorbis(bytes, stereo, error);
    } else if (isRiff || HasExtension(path, ".wav")) {
        bytes = {};
        ok = AudioDevice::DecodeWav(path, stereo, error);
    } else {
        error = "unknown audio format (expected WAV or Ogg Vorbis)";
    }
    if (!ok) {
        Log::Error("AudioClip: cannot decode '" + path + "': " + error);
        return nullptr;
    }
    if (stereo.size() < 2) {
        Log::Error("AudioClip: '" + path + "' holds no audio");
        return nullptr;
    }
    return FromSamples(Stem(path), std::move(stereo));
}

}  // namespace Engine
