#include "engine/render/ImageData.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"

// The one translation unit that compiles the stb image decoder and writer.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_FAILURE_USERMSG
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace Engine {

namespace {

std::atomic<int> g_maxSide{16384};

// The header's claim against the limits; false (with the reason) when too large.
bool SizeAllowed(int w, int h, std::string& error) {
    const int maxSide = ImageData::MaxSide();
    if (w > maxSide || h > maxSide || int64_t{w} * h > ImageData::kMaxPixels) {
        error = std::to_string(w) + "x" + std::to_string(h) + " pixels, larger than allowed (sides up to " +
                std::to_string(maxSide) + ", " + std::to_string(ImageData::kMaxPixels) + " pixels in all); not decoded";
        return false;
    }
    return true;
}

// A PNG's chunks must each fit in the bytes that are there: the decoder
// trusts a chunk's length and grows its buffer to it before reading, so a
// few bytes claiming a 2 GB chunk would cost 2 GB. True for other formats.
bool PngChunksFit(const uint8_t* data, size_t size) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size < 8 || std::memcmp(data, kSignature, 8) != 0) return true;
    size_t at = 8;
    while (at + 8 <= size) {
        const uint32_t length = (uint32_t{data[at]} << 24) | (uint32_t{data[at + 1]} << 16) |
                                (uint32_t{data[at + 2]} << 8) | uint32_t{data[at + 3]};
        const bool end = std::memcmp(data + at + 4, "IEND", 4) == 0;
        if (length > size - at - 8) return false;  // its data (the CRC may be cut short)
        if (end) return true;
        at += 12 + size_t{length};
    }
    return true;  // cut short between chunks: the decoder says so
}

// A JPEG's Huffman tables must hold at most 256 codes each: the decoder
// writes one entry per code into a 257-entry table without checking (seen
// with fuzzed files). The decoder reads a table wherever a marker FF C4
// follows an FF byte, and goes on reading tables while the segment's length
// says bytes are left, past the segment's end if the tables claim more. So
// every FF C4 in the file is read the decoder's way: that covers every
// place the decoder can reach (a marker inside other data only costs a
// false refusal if it claims an oversized table). True for other formats.
bool JpegHuffmanTablesFit(const uint8_t* data, size_t size) {
    // The decoder takes a file for a JPEG when it opens with the start
    // marker, after any number of FF fill bytes.
    size_t soi = 0;
    while (soi < size && data[soi] == 0xFF) ++soi;
    if (soi == 0 || soi >= size || data[soi] != 0xD8) return true;
    auto byte = [&](size_t at) -> size_t { return at < size ? data[at] : 0; };  // the decoder reads 0 past the end
    for (size_t at = soi + 1; at + 1 < size; ++at) {
        if (data[at] != 0xFF || data[at + 1] != 0xC4) continue;
        long left = static_cast<long>((byte(at + 2) << 8) | byte(at + 3)) - 2;
        size_t t = at + 4;
        while (left > 0 && t < size) {
            const size_t q = byte(t);
            if ((q >> 4) > 1 || (q & 15) > 3) break;  // the decoder refuses the header
            size_t codes = 0;
            for (size_t i = 0; i < 16; ++i) codes += byte(t + 1 + i);
            if (codes > 256) return false;
            left -= static_cast<long>(17 + codes);
            t += 17 + codes;
        }
    }
    return true;
}

std::string Reason(const char* fallback) {
    const char* reason = stbi_failure_reason();
    return reason ? reason : fallback;
}

bool Decode(const uint8_t* data, size_t size, ImageData& out, std::string& error) {
    out = ImageData{};
    if (!data || size == 0 || size > static_cast<size_t>(std::numeric_limits<int>::max())) {
        error = "empty";
        return false;
    }
    if (!PngChunksFit(data, size)) {
        error = "a PNG chunk claims more bytes than the file holds";
        return false;
    }
    if (!JpegHuffmanTablesFit(data, size)) {
        error = "a JPEG Huffman table holds more than 256 codes";
        return false;
    }
    int w = 0, h = 0, n = 0;
    const int len = static_cast<int>(size);
    if (!stbi_info_from_memory(data, len, &w, &h, &n)) {
        error = "cannot decode: " + Reason("unknown image type");
        return false;
    }
    if (w <= 0 || h <= 0) {
        error = "has no pixels";
        return false;
    }
    if (!SizeAllowed(w, h, error)) return false;
    stbi_uc* pixels = stbi_load_from_memory(data, len, &w, &h, &n, 4);
    if (!pixels) {
        error = "cannot decode: " + Reason("unknown error");
        return false;
    }
    out.width = w;
    out.height = h;
    out.rgba = PixelBuffer::Adopt(pixels, static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    return true;
}

}  // namespace

void ImageData::BuildMipmaps() {
    mipmaps = Empty() ? std::vector<std::vector<uint8_t>>{} : MipmapLevels(width, height, rgba.data());
}

std::vector<std::vector<uint8_t>> ImageData::MipmapLevels(int width, int height, const uint8_t* rgba) {
    std::vector<std::vector<uint8_t>> levels;
    if (width <= 0 || height <= 0 || !rgba) return levels;
    const uint8_t* src = rgba;
    int w = width, h = height;
    while (w > 1 || h > 1) {
        const int dw = std::max(1, w / 2), dh = std::max(1, h / 2);
        std::vector<uint8_t> dst(static_cast<size_t>(dw) * static_cast<size_t>(dh) * 4);
        const size_t srcRow = static_cast<size_t>(w) * 4;
        for (int y = 0; y < dh; ++y) {
            const uint8_t* r0 = src + srcRow * static_cast<size_t>(2 * y);
            const uint8_t* r1 = src + srcRow * static_cast<size_t>(std::min(2 * y + 1, h - 1));
            uint8_t* out = dst.data() + static_cast<size_t>(dw) * 4 * static_cast<size_t>(y);
            for (int x = 0; x < dw; ++x) {
                const size_t a = static_cast<size_t>(2 * x) * 4;
                const size_t b = static_cast<size_t>(std::min(2 * x + 1, w - 1)) * 4;
                for (int c = 0; c < 4; ++c)
                    out[static_cast<size_t>(x) * 4 + static_cast<size_t>(c)] =
                        static_cast<uint8_t>((r0[a + c] + r0[b + c] + r1[a + c] + r1[b + c] + 2) / 4);
            }
        }
        levels.push_back(std::move(dst));
        src = levels.back().data();
        w = dw;
        h = dh;
    }
    return levels;
}

void ImageData::KeepLevelsWithin(int maxSide) {
    if (maxSide <= 0 || Empty() || std::max(width, height) <= maxSide) return;
    if (mipmaps.empty()) BuildMipmaps();
    size_t drop = 0;  // levels above the one kept
    int w = width, h = height;
    while (std::max(w, h) > maxSide && drop < mipmaps.size()) {
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
        ++drop;
    }
    const std::vector<uint8_t>& kept = mipmaps[drop - 1];
    rgba = PixelBuffer::Copy(kept.data(), kept.size());
    width = w;
    height = h;
    mipmaps.erase(mipmaps.begin(), mipmaps.begin() + static_cast<std::ptrdiff_t>(drop));
}

std::string ImageData::CappedKey(const std::string& name, int maxSide) {
    return maxSide > 0 ? name + "#max" + std::to_string(maxSide) : name;
}

int ImageData::MaxSide() { return g_maxSide.load(); }
void ImageData::SetMaxSide(int pixels) {
    if (pixels > 0) g_maxSide.store(pixels);
}

bool ImageData::ReadFile(const std::string& path, ImageData& out, std::string& error) {
    out = ImageData{};
    std::vector<uint8_t> bytes;
    if (!FileSystem::ReadAll(path, bytes)) {
        error = FileSystem::IsFile(path) ? "cannot read" : "cannot open";
        return false;
    }
    return Decode(bytes.data(), bytes.size(), out, error);
}

bool ImageData::LoadFile(const std::string& path, ImageData& out) {
    std::string error;
    if (ReadFile(path, out, error)) return true;
    Log::Error("Image: '" + path + "': " + error);
    return false;
}

bool ImageData::LoadMemory(const uint8_t* data, size_t size, const std::string& name, ImageData& out) {
    std::string error;
    if (Decode(data, size, out, error)) return true;
    Log::Error("Image: '" + name + "': " + error);
    return false;
}

bool ImageData::Probe(const std::string& path, int* width, int* height) {
    int w = 0, h = 0, n = 0;
    bool ok = stbi_info(path.c_str(), &w, &h, &n) != 0 && w > 0 && h > 0;
    if (width) *width = ok ? w : 0;
    if (height) *height = ok ? h : 0;
    return ok;
}

bool SavePNG(const std::string& path, int width, int height, const uint8_t* rgbaTopFirst, std::string* reason) {
    std::string why;
    if (width <= 0 || height <= 0 || !rgbaTopFirst) {
        why = "nothing to write to '" + path + "'";
    } else {
        errno = 0;
        if (stbi_write_png(path.c_str(), width, height, 4, rgbaTopFirst, width * 4)) return true;
        const int err = errno;
        why = "cannot write '" + path + "'" + (err ? std::string(": ") + std::strerror(err) : std::string());
    }
    Log::Error("SavePNG: " + why);
    if (reason) *reason = why;
    return false;
}

}  // namespace Engine
