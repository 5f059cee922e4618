#pragma once
// A sound for the mixer: 44100 Hz stereo interleaved float samples, either
// decoded in memory (effects) or streamed from its compressed bytes while it
// plays (long Ogg Vorbis music).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/FieldCodec.h"

namespace Engine {

class VorbisStream;

// Immutable; shared between voices by std::shared_ptr.
class AudioClip : public std::enable_shared_from_this<AudioClip> {
public:
    static constexpr int kSampleRate = 44100;  // frames per second
    static constexpr int kChannels = 2;        // interleaved left, right
    // Ogg Vorbis files at 44100 Hz longer than this are streamed by default.
    static constexpr int64_t kStreamAboveFrames = int64_t{kSampleRate} * 10;

    enum class Mode {
        Auto,    // stream long 44100 Hz Ogg Vorbis, decode everything else
        Decode,  // always decode into memory
        Stream,  // stream whenever the file is 44100 Hz Ogg Vorbis
    };

    // Reads a WAV (any rate, sample format and channel count SDL reads) or an
    // Ogg Vorbis file as 44100 Hz stereo float. The name is the file stem. A
    // missing, empty or corrupt file logs an error and returns null.
    static std::shared_ptr<AudioClip> LoadFile(const std::string& path, Mode mode = Mode::Auto);
    // The same without logging (safe on any thread): null with `error` set
    // to the line LoadFile would log; a clip read with a problem LoadFile
    // would warn about has it in `warning`.
    static std::shared_ptr<AudioClip> ReadFile(const std::string& path, Mode mode, std::string& error, std::string& warning);

    // Wraps already decoded 44100 Hz stereo interleaved samples (L, R, L, R…).
    // An odd trailing sample is dropped with a warning.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> stereoInterleaved);

    // Duration in seconds.
    float Length() const { return static_cast<float>(Frames()) / kSampleRate; }
    // Number of stereo frames (one frame = one left and one right sample).
    int Frames() const { return static_cast<int>(frames_); }
    const std::string& Name() const { return name_; }

    // Whether the samples are decoded while the clip plays.
    bool IsStreamed() const { return encoded_ != nullptr; }
    // Frames() * 2 interleaved samples, valid as long as the clip lives; null
    // for a streamed clip.
    const float* Data() const { return IsStreamed() ? nullptr : samples_.data(); }
    // Bytes of memory the decoded samples take (0 for a streamed clip).
    size_t SampleBytes() const { return samples_.capacity() * sizeof(float); }
    // A new decoder positioned at the clip's start (streamed clips only; null
    // otherwise or when the bytes no longer decode).
    std::unique_ptr<VorbisStream> OpenStream() const;
    // The whole clip decoded in memory: itself when it is not streamed.
    std::shared_ptr<const AudioClip> Decoded() const;

private:
    AudioClip(std::string name, std::vector<float> samples);

    std::string name_;
    std::vector<float> samples_;
    std::shared_ptr<const std::vector<unsigned char>> encoded_;  // streamed clips: the Ogg file
    int64_t frames_ = 0;
};

}  // namespace Engine

// Fields of this type are read from scene data as resource paths.
ENGINE_RESOURCE_FIELD_CODEC(AudioClip, "an audio clip resource path")
