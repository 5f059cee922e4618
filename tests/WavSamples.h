#pragma once
// The samples of a 16-bit PCM WAV file (what the app's --audio-out writes),
// for tests that listen to a recording: floats in -1..1, channels
// interleaved (L, R, L, R...); empty when the file cannot be read.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace TestSupport {

// `channels`, when given, receives the file's channel count (0 if it names none).
inline std::vector<float> ReadWavSamples(const std::filesystem::path& path, int* channels = nullptr) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> out;
    if (channels) *channels = 0;
    for (size_t pos = 12; bytes.size() >= 12 && pos + 8 <= bytes.size();) {
        uint32_t size = 0;
        std::memcpy(&size, bytes.data() + pos + 4, 4);
        if (bytes.compare(pos, 4, "fmt ") == 0 && pos + 12 <= bytes.size() && channels) {
            uint16_t c = 0;
            std::memcpy(&c, bytes.data() + pos + 10, 2);
            *channels = c;
        } else if (bytes.compare(pos, 4, "data") == 0) {
            const size_t count = std::min<size_t>(size, bytes.size() - pos - 8) / 2;
            out.resize(count);
            for (size_t i = 0; i < count; ++i) {
                int16_t v = 0;
                std::memcpy(&v, bytes.data() + pos + 8 + i * 2, 2);
                out[i] = v / 32767.0f;
            }
            break;
        }
        pos += 8 + size + (size & 1);
    }
    return out;
}

}  // namespace TestSupport
