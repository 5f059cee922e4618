#pragma once
// Decoded RGBA8 pixels in memory, and PNG writing. Needs no GL context, so
// content validators can check images without a window.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/PixelBuffer.h"

namespace Engine {

// Straight-alpha RGBA8 pixels, top row first (the order of image files).
struct ImageData {
    int width = 0;
    int height = 0;
    PixelBuffer rgba;  // width * height * 4 bytes
    // The smaller copies a mipmapped texture is sampled from when drawn
    // small: level 1 half the size (each side rounded down, at least 1), each
    // next level half the one before, down to 1x1; RGBA8, top row first.
    // Empty until BuildMipmaps.
    std::vector<std::vector<uint8_t>> mipmaps;

    // Images are refused before decoding when a side is longer than
    // MaxSide() (the renderer sets it to the GPU's texture limit) or they
    // hold more than kMaxPixels pixels (64 MiB of RGBA).
    static constexpr int64_t kMaxPixels = int64_t{4096} * 4096;
    static int MaxSide();
    static void SetMaxSide(int pixels);

    bool Empty() const { return width <= 0 || height <= 0 || rgba.empty(); }

    // Fills `mipmaps` from rgba (see MipmapLevels). Safe on any thread: the
    // decode workers build them for images that will be mipmapped textures.
    void BuildMipmaps();
    // The mipmap levels below a width x height RGBA8 image (top row first):
    // each pixel the rounded mean of the 2x2 pixels it covers in the level
    // above (a last odd row or column is taken with its neighbour).
    static std::vector<std::vector<uint8_t>> MipmapLevels(int width, int height, const uint8_t* rgba);
    // Drops the levels whose longer side is over maxSide pixels: the first
    // mipmap level that fits becomes the image, the ones below it stay its
    // mipmaps (built first when there are none). Nothing for maxSide <= 0 or
    // an image that fits. Safe on any thread.
    void KeepLevelsWithin(int maxSide);
    // The key of an image (a file or resource path) wanted no larger than
    // maxSide pixels a side: `name` itself for maxSide <= 0.
    static std::string CappedKey(const std::string& name, int maxSide);

    // Decodes a PNG or JPG (any stb_image format) to RGBA8, after checking
    // the size its header claims. On failure logs one line naming the file
    // and the reason, leaves out empty, returns false. Safe on any thread.
    static bool LoadFile(const std::string& path, ImageData& out);
    // The same without logging: false with `error` set to the reason.
    static bool ReadFile(const std::string& path, ImageData& out, std::string& error);
    // Decodes an image held in memory; name is only used in the log line.
    static bool LoadMemory(const uint8_t* data, size_t size, const std::string& name, ImageData& out);
    // Reads only the header: true when the file exists and is an image
    // stb_image can decode, with its size in pixels. Logs nothing.
    static bool Probe(const std::string& path, int* width = nullptr, int* height = nullptr);
};

// Writes rgbaTopFirst (width * height * 4 bytes, top row first) as a PNG.
// Returns false (and logs) when the size is invalid or the file can't be written.
// On failure logs why and, when `reason` is given, stores it there.
bool SavePNG(const std::string& path, int width, int height, const uint8_t* rgbaTopFirst, std::string* reason = nullptr);

}  // namespace Engine
