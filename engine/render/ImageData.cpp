#include "engine/render/ImageData.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

#include "engine/core/Log.h"

// The one translation unit that compiles the stb image decoder and writer.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_FAILURE_USERMSG
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace Engine {

namespace {

std::atomic<int> g_maxSide{16384};

// The header's claim against the limits; false (logged) when too large.
bool SizeAllowed(int w, int h, const std::string& name) {
    const int maxSide = ImageData::MaxSide();
    if (w > maxSide || h > maxSide || int64_t{w} * h > ImageData::kMaxPixels) {
        Log::Error("Image: '" + name + "' is " + std::to_string(w) + "x" + std::to_string(h) +
                   " pixels, larger than allowed (sides up to " + std::to_string(maxSide) + ", " +
                   std::to_string(ImageData::kMaxPixels) + " pixels in all); not decoded");
        return false;
    }
    return true;
}

bool Decode(const uint8_t* data, size_t size, const std::string& name, ImageData& out) {
    out = ImageData{};
    if (!data || size == 0 || size > static_cast<size_t>(std::numeric_limits<int>::max())) {
        Log::Error("Image: '" + name + "' is empty");
        return false;
    }
    int w = 0, h = 0, n = 0;
    const int len = static_cast<int>(size);
    if (!stbi_info_from_memory(data, len, &w, &h, &n)) {
        const char* reason = stbi_failure_reason();
        Log::Error("Image: cannot decode '" + name + "': " + (reason ? reason : "unknown error"));
        return false;
    }
    if (w <= 0 || h <= 0) {
        Log::Error("Image: '" + name + "' has no pixels");
        return false;
    }
    if (!SizeAllowed(w, h, name)) return false;
    stbi_uc* pixels = stbi_load_from_memory(data, len, &w, &h, &n, 4);
    if (!pixels) {
        const char* reason = stbi_failure_reason();
        Log::Error("Image: cannot decode '" + name + "': " + (reason ? reason : "unknown error"));
        return false;
    }
    out.width = w;
    out.height = h;
    out.rgba = PixelBuffer::Adopt(pixels, static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    return true;
}

}  // namespace

int ImageData::MaxSide() { return g_maxSide.load(); }
void ImageData::SetMaxSide(int pixels) {
    if (pixels > 0) g_maxSide.store(pixels);
}

bool ImageData::LoadFile(const std::string& path, ImageData& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        out = ImageData{};
        Log::Error("Image: cannot open '" + path + "'");
        return false;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        out = ImageData{};
        Log::Error("Image: cannot read '" + path + "'");
        return false;
    }
    return Decode(bytes.data(), bytes.size(), path, out);
}

bool ImageData::LoadMemory(const uint8_t* data, size_t size, const std::string& name, ImageData& out) {
    return Decode(data, size, name, out);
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
