#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "engine/audio/VorbisStream.h"
#include "engine/core/Log.h"
#include "engine/platform/AudioDevice.h"
#include "engine/platform/FileSystem.h"

namespace Engine {
namespace {

// Refuse files whose decoded size would be absurd (about 25 minutes stereo).
constexpr int64_t kMaxFrames = int64_t{AudioClip::kSampleRate} * 60 * 25;

std::string Stem(const std::string& path) { return std::filesystem::path(path).stem().string(); }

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

// Decodes the whole stream, resampled to 44100 Hz.
bool DecodeVorbis(VorbisStream& stream, std::vector<float>& out, std::string& error) {
    const int64_t declared = stream.DeclaredFrames();
    if (declared > kMaxFrames) {
        error = "decoded stream too long";
        return false;
    }
    if (declared > 0) out.reserve(static_cast<size_t>(declared) * 2);
    constexpr int kChunk = 4096;
    for (;;) {
        const size_t base = out.size();
        out.resize(base + size_t{kChunk} * 2);
        const int n = stream.Read(out.data() + base, kChunk);
        out.resize(base + static_cast<size_t>(n) * 2);
        if (n <= 0) break;
        if (static_cast<int64_t>(out.size() / 2) > kMaxFrames) {
            error = "decoded stream too long";
            return false;
        }
    }
    if (out.empty()) {
        error = "Ogg Vorbis stream holds no audio";
        return false;
    }
    ResampleStereo(out, stream.Rate());
    // The last chunk's room made the vector grow past the declared length
    // (to twice it): a decoded clip keeps exactly its samples.
    out.shrink_to_fit();
    return true;
}

// Bytes the data chunk of a RIFF WAV declares beyond the end of the file (0
// when it is all there or there is none): a file cut short still decodes,
// shorter, and says so.
uint64_t WavBytesMissing(const std::vector<unsigned char>& bytes) {
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const uint32_t size = uint32_t{bytes[at + 4]} | (uint32_t{bytes[at + 5]} << 8) |
                              (uint32_t{bytes[at + 6]} << 16) | (uint32_t{bytes[at + 7]} << 24);
        const uint64_t there = bytes.size() - at - 8;
        if (std::memcmp(&bytes[at], "data", 4) == 0) return size > there ? size - there : 0;
        if (size > there) return 0;  // a broken header: the decoder says what is wrong
        at += 8 + size_t{size} + (size & 1u);
    }
    return 0;
}

bool HasExtension(const std::string& path, const char* ext) {
    std::string e = std::filesystem::path(path).extension().string();
    std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return e == ext;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : name_(std::move(name)), samples_(std::move(samples)), frames_(static_cast<int64_t>(samples_.size() / kChannels)) {}

std::unique_ptr<VorbisStream> AudioClip::OpenStream() const {
    if (!encoded_) return nullptr;
    std::string error;
    return VorbisStream::Open(encoded_, error);
}

std::shared_ptr<const AudioClip> AudioClip::Decoded() const {
    if (!encoded_) return shared_from_this();
    std::unique_ptr<VorbisStream> stream = OpenStream();
    std::vector<float> stereo;
    std::string error;
    if (!stream || !DecodeVorbis(*stream, stereo, error)) {
        Log::Error("AudioClip '" + name_ + "': cannot decode the stream again: " + error);
        stereo.clear();
    }
    return std::shared_ptr<const AudioClip>(new AudioClip(name_, std::move(stereo)));
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> stereoInterleaved) {
    if (stereoInterleaved.size() % 2 != 0) {
        Log::Warning("AudioClip '" + name + "': odd sample count " + std::to_string(stereoInterleaved.size()) +
                     " for stereo data; dropping the last sample");
        stereoInterleaved.pop_back();
    }
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(stereoInterleaved)));
}

std::shared_ptr<AudioClip> AudioClip::ReadFile(const std::string& path, Mode mode, std::string& error, std::string& warning) {
    error.clear();
    warning.clear();
    if (!FileSystem::IsFile(path)) {
        error = "AudioClip: cannot open '" + path + "': no such file";
        return nullptr;
    }
    std::vector<unsigned char> bytes;
    if (!FileSystem::ReadAll(path, bytes)) {
        error = "AudioClip: cannot read '" + path + "'";
        return nullptr;
    }
    if (bytes.size() < 12) {
        error = "AudioClip: '" + path + "' is empty or truncated (" + std::to_string(bytes.size()) + " bytes)";
        return nullptr;
    }
    // The content decides the decoder; the extension only breaks ties.
    const bool isRiff = std::memcmp(bytes.data(), "RIFF", 4) == 0 || std::memcmp(bytes.data(), "RIFX", 4) == 0;
    const bool isOgg = std::memcmp(bytes.data(), "OggS", 4) == 0;
    std::vector<float> stereo;
    std::string reason;
    bool ok = false;
    if (isOgg || (!isRiff && HasExtension(path, ".ogg"))) {
        bytes.shrink_to_fit();
        auto encoded = std::make_shared<const std::vector<unsigned char>>(std::move(bytes));
        std::unique_ptr<VorbisStream> stream = VorbisStream::Open(encoded, reason);
        if (stream && stream->DeclaredFrames() > kMaxFrames) {
            stream.reset();
            reason = "decoded stream too long";
        }
        if (stream && mode != Mode::Decode && stream->Rate() == kSampleRate && stream->DeclaredFrames() > 0 &&
            (mode == Mode::Stream || stream->DeclaredFrames() > kStreamAboveFrames)) {
            // Streamed: only the compressed bytes stay in memory; the first
            // frames are decoded now so that a file that cannot be played is
            // refused here rather than heard as silence.
            float probe[2 * 64];
            if (stream->Read(probe, 64) <= 0) {
                error = "AudioClip: cannot decode '" + path + "': Ogg Vorbis stream holds no audio";
                return nullptr;
            }
            std::shared_ptr<AudioClip> clip(new AudioClip(Stem(path), {}));
            clip->encoded_ = std::move(encoded);
            clip->frames_ = stream->DeclaredFrames();
            return clip;
        }
        ok = stream && DecodeVorbis(*stream, stereo, reason);
    } else if (isRiff || HasExtension(path, ".wav")) {
        // The decoder sizes its buffer by the declared length: a claim far
        // beyond the file (a few bytes declaring gigabytes) is refused.
        constexpr uint64_t kMaxMissing = uint64_t{64} << 20;
        const uint64_t missing = isRiff ? WavBytesMissing(bytes) : 0;
        if (missing > kMaxMissing) {
            error = "AudioClip: cannot decode '" + path + "': its sound data claims " + std::to_string(missing) +
                    " bytes more than the file holds";
            return nullptr;
        }
        if (missing > 0)
            warning = "AudioClip: '" + path + "' is cut short: its sound data lacks " + std::to_string(missing) + " bytes";
        ok = AudioDevice::DecodeWav(std::move(bytes), kSampleRate, kChannels, stereo, reason);
    } else {
        reason = "unknown audio format (expected WAV or Ogg Vorbis)";
    }
    if (!ok) {
        error = "AudioClip: cannot decode '" + path + "': " + reason;
        return nullptr;
    }
    if (stereo.size() < 2) {
        error = "AudioClip: '" + path + "' holds no audio";
        return nullptr;
    }
    return FromSamples(Stem(path), std::move(stereo));
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& path, Mode mode) {
    std::string error, warning;
    std::shared_ptr<AudioClip> clip = ReadFile(path, mode, error, warning);
    if (!warning.empty()) Log::Warning(warning);  // found before any error
    if (!error.empty()) Log::Error(error);
    return clip;
}

}  // namespace Engine
