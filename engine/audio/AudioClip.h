#pragma once
// A decoded sound held in memory as 44100 Hz stereo interleaved float samples.
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// Immutable decoded audio; shared between voices by std::shared_ptr.
class AudioClip {
public:
    static constexpr int kSampleRate = 44100;  // frames per second
    static constexpr int kChannels = 2;        // interleaved left, right

    // Decodes a WAV (any rate, sample format and channel count SDL reads) or
    // an Ogg Vorbis file into 44100 Hz stereo float. The name is the file
    // stem. A missing, empty or corrupt file logs an error and returns null.
    static std::shared_ptr<AudioClip> LoadFile(const std::string& path);

    // Wraps already decoded 44100 Hz stereo interleaved samples (L, R, L, R…).
    // An odd trailing sample is dropped with a warning.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> stereoInterleaved);

    // Duration in seconds.
    float Length() const { return static_cast<float>(Frames()) / kSampleRate; }
    // Number of stereo frames (one frame = one left and one right sample).
    int Frames() const { return static_cast<int>(samples_.size() / kChannels); }
    const std::string& Name() const { return name_; }
    // Frames() * 2 interleaved samples, valid as long as the clip lives.
    const float* Data() const { return samples_.data(); }

private:
    AudioClip(std::string name, std::vector<float> samples);

    std::string name_;
    std::vector<float> samples_;
};

}  // namespace Engine
