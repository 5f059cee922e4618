#include "engine/render/ImageData.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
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
bool TakePixels(stbi_uc* pixels, int w, int h, const std::string& name, ImageData& out) {
    out = ImageData{};
    if (!pixels) {
        const char* reason = stbi_failure_reason();
        Log::Error("Image: cannot decode '" + name + "': " + (reason ? reason : "unknown error"));
        return false;
    }
    if (w <= 0 || h <= 0) {
        stbi_image_free(pixels);
        Log::Error("Image: '" + name + "' has no pixels");
        return false;
    }
    out.width = w;
    out.height = h;
    out.rgba.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(pixels);
    return true;
}
}  // namespace

bool ImageData::LoadFile(const std::string& path, ImageData& out) {
    int w = 0, h = 0, n = 0;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        out = ImageData{};
        Log::Error("Image: cannot open '" + path + "'");
        return false;
    }
    stbi_uc* pixels = stbi_load_from_file(f, &w, &h, &n, 4);
    std::fclose(f);
    return TakePixels(pixels, w, h, path, out);
}

bool ImageData::LoadMemory(const uint8_t* data, size_t size, const std::string& name, ImageData& out) {
    if (!data || size == 0 || size > static_cast<size_t>(std::numeric_limits<int>::max())) {
        out = ImageData{};
        Log::Error("Image: '" + name + "' is empty");
        return false;
    }
    int w = 0, h = 0, n = 0;
    stbi_uc* pixels = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &n, 4);
    return TakePixels(pixels, w, h, name, out);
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
