#pragma once
// Writes a 16-bit PCM stereo 44100 Hz WAV file from float frames.
#include <cstdint>
#include <cstdio>
#include <string>

namespace Engine {

// Streaming WAV recorder (the automation driver's audio output). The header
// is written on Open and its sizes patched on Close; the destructor closes.
class WavWriter {
public:
    WavWriter() = default;
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // Creates or truncates the file; closes a file already open. Logs and
    // returns false when the file cannot be created.
    bool Open(const std::string& path);
    // Appends `frames` interleaved stereo frames (2 * frames floats in
    // [-1, 1]; values outside are clamped). Ignored when not open.
    void Append(const float* stereo, int frames);
    // Patches the header sizes and closes the file. Safe to call twice.
    void Close();

    bool IsOpen() const { return file_ != nullptr; }
    // Frames appended since Open.
    int64_t FramesWritten() const { return frames_; }

private:
    std::FILE* file_ = nullptr;
    std::string path_;
    int64_t frames_ = 0;
    bool failed_ = false;
};

}  // namespace Engine
