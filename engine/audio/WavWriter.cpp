/*
 * Records float stereo audio as 16-bit PCM behind a fixed 44-byte header. The data length is
 * unknown at the start, so Open writes a header with a size of zero, Append converts and counts
 * frames, and Close returns to the beginning to write the real sizes. After a failed write or at
 * the size limit, Append drops everything until the next Open, while Close still finishes the file
 * with what was counted.
 */
#include "engine/audio/WavWriter.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {

constexpr int kBitsPerSample = 16;
// Bytes in one stereo frame: 2 channels * 16 bits / 8 = 4.
constexpr int kBlockAlign = AudioClip::kChannels * kBitsPerSample / 8;
constexpr long kHeaderBytes = 44;

// Stores the low byte first, as WAV requires, whatever the byte order of the machine.
void PutU16(unsigned char* p, uint32_t v) {
    p[0] = static_cast<unsigned char>(v & 0xff);
    p[1] = static_cast<unsigned char>((v >> 8) & 0xff);
}
void PutU32(unsigned char* p, uint32_t v) {
    PutU16(p, v & 0xffff);
    PutU16(p + 2, v >> 16);
}

// The canonical 44-byte header of a PCM WAV with `dataBytes` of samples.
void BuildHeader(unsigned char* h, uint32_t dataBytes) {
    std::copy_n("RIFF", 4, h);
    // The RIFF size leaves out its own 8 leading bytes, so it is the other 36 header bytes plus
    // the samples.
    PutU32(h + 4, 36 + dataBytes);
    std::copy_n("WAVEfmt ", 8, h + 8);
    PutU32(h + 16, 16);  // fmt chunk size
    PutU16(h + 20, 1);   // PCM
    PutU16(h + 22, AudioClip::kChannels);
    PutU32(h + 24, AudioClip::kSampleRate);
    PutU32(h + 28, AudioClip::kSampleRate * kBlockAlign);  // bytes per second
    PutU16(h + 32, kBlockAlign);
    PutU16(h + 34, kBitsPerSample);
    std::copy_n("data", 4, h + 36);
    PutU32(h + 40, dataBytes);
}

// Float in [-1, 1] to 16-bit with the same 32768 scale SDL and most decoders
// use on the way back, so a round trip is exact to half a step.
int16_t ToPcm16(float x) {
    // NaN would pass through the clamp, and converting it to an integer is undefined; infinities
    // become silence too.
    if (!std::isfinite(x)) return 0;
    const float scaled = std::nearbyint(std::clamp(x, -1.0f, 1.0f) * 32768.0f);
    // 0.5 becomes 16384 and -1 becomes -32768, but +1 scales to 32768, one more than 16 bits can
    // hold, and is limited to 32767.
    return static_cast<int16_t>(std::clamp(scaled, -32768.0f, 32767.0f));
}

}  // namespace

WavWriter::~WavWriter() { Close(); }

bool WavWriter::Open(const std::string& path) {
    // Must come before path_ and frames_ are reset, because finishing the previous file uses both.
    Close();
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        Log::Error("WavWriter: cannot create '" + path + "'");
        return false;
    }
    path_ = path;
    frames_ = 0;
    failed_ = false;
    unsigned char header[kHeaderBytes];
    BuildHeader(header, 0);
    if (std::fwrite(header, 1, sizeof header, file_) != sizeof header) {
        Log::Error("WavWriter: cannot write to '" + path + "'");
        std::fclose(file_);
        file_ = nullptr;
        return false;
    }
    return true;
}

void WavWriter::Append(const float* stereo, int frames) {
    if (!file_ || failed_ || !stereo || frames <= 0) return;
    // The RIFF sizes are 32-bit: stop short of 4 GiB rather than write a broken file.
    constexpr int64_t kMaxFrames = (0xFFFFFFFFll - 36) / kBlockAlign;
    // With 4-byte frames the limit is 1073741814, which keeps the data size plus 36 within 32 bits
    // and makes the cast in Close lossless.
    if (frames_ + frames > kMaxFrames) {
        Log::Error("WavWriter: '" + path_ + "' reached the WAV size limit; further audio is dropped");
        failed_ = true;
        return;
    }
    unsigned char block[512 * kBlockAlign];
    int done = 0;
    while (done < frames) {
        const int n = std::min(frames - done, 512);
        for (int i = 0; i < n * AudioClip::kChannels; ++i) {
            const auto v = static_cast<uint16_t>(ToPcm16(stereo[done * AudioClip::kChannels + i]));
            PutU16(block + i * 2, v);
        }
        if (std::fwrite(block, kBlockAlign, static_cast<size_t>(n), file_) != static_cast<size_t>(n)) {
            Log::Error("WavWriter: write to '" + path_ + "' failed; further audio is dropped");
            failed_ = true;
            return;
        }
        // Counted only after the whole block was accepted, so the final header does not include a
        // block that failed part-way.
        frames_ += n;
        done += n;
    }
}

void WavWriter::Close() {
    if (!file_) return;
    unsigned char header[kHeaderBytes];
    BuildHeader(header, static_cast<uint32_t>(frames_ * kBlockAlign));
    bool ok = std::fseek(file_, 0, SEEK_SET) == 0 && std::fwrite(header, 1, sizeof header, file_) == sizeof header;
    // fclose stands first so that it runs even when patching failed; its result also reveals
    // buffered data that could not be written.
    ok = (std::fclose(file_) == 0) && ok;
    file_ = nullptr;
    if (!ok) Log::Error("WavWriter: cannot finish '" + path_ + "'; the file may be unreadable");
}

}  // namespace Engine
