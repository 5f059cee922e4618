#pragma once
// A GPU texture (RGBA8, straight alpha). Created and destroyed between
// Renderer::Init and Renderer::Shutdown, with the GL context current.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/FieldCodec.h"

namespace Engine {

struct ImageData;

// Sampling options at creation. Mipmapped textures use trilinear
// minification; the glyph atlas uses plain linear.
struct TextureOptions {
    bool linear = true;
    bool mipmaps = true;
    bool repeat = false;  // false: clamp to edge
};

// A 2D texture on the GPU. Texture coordinate (0, 0) is the bottom-left of
// the image as seen (see RenderTypes.h); pixel data given to the factories is
// top row first, as image files store it. Shared by sprites and materials
// through shared_ptr; the GL object is released with the last owner.
class Texture {
public:
    using Options = TextureOptions;

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Loads a PNG or JPG. A missing or undecodable file logs one line and
    // returns nullptr. Name() is the file name without folder or extension.
    static std::shared_ptr<Texture> LoadFile(const std::string& path);
    static std::shared_ptr<Texture> LoadFile(const std::string& path, const Options& options);
    // Uploads width * height RGBA8 pixels, top row first. nullptr (logged)
    // for an invalid size or when the renderer is not initialised.
    static std::shared_ptr<Texture> FromRGBA(int width, int height, const uint8_t* rgbaTopFirst,
                                             const std::string& name = "");
    static std::shared_ptr<Texture> FromRGBA(int width, int height, const uint8_t* rgbaTopFirst,
                                             const std::string& name, const Options& options);
    // The same with the rows given bottom row first, as GL stores them (no
    // copy to flip them).
    static std::shared_ptr<Texture> FromRGBABottomFirst(int width, int height, const uint8_t* rgbaBottomFirst,
                                                        const std::string& name, const Options& options);
    static std::shared_ptr<Texture> FromImage(const ImageData& image, const std::string& name,
                                              const Options& options = Options{});
    // A texture whose pixels come later, a band of rows at a time
    // (UploadBand), so a big image can go up over several frames: storage
    // for the base level, and for every mipmap level with options.mipmaps,
    // none of it filled yet. Keep it out of sight until every band is in.
    // nullptr (logged) for an invalid size or without a renderer.
    static std::shared_ptr<Texture> Allocate(int width, int height, const std::string& name, const Options& options);
    // Fills rows [firstRow, firstRow + rowCount) of level `level` (0 = the
    // base) counted from the top, with full-width RGBA8 rows of that level
    // given top row first. Out-of-range bands are ignored.
    void UploadBand(int level, int firstRow, int rowCount, const uint8_t* rgbaTopFirst);
    // The levels it has (1 without mipmaps) and the size of one.
    int LevelCount() const;
    void LevelSize(int level, int& width, int& height) const;
    // A white texture whose alpha is given (one byte per pixel, bottom row
    // first): glyph coverage. Kept as luminance + alpha, two bytes a pixel
    // instead of four; it samples exactly like white RGBA with that alpha.
    // No mipmaps. nullptr (logged) as FromRGBA.
    static std::shared_ptr<Texture> FromCoverage(int width, int height, const uint8_t* alphaBottomFirst,
                                                 const std::string& name, const Options& options = Options{});
    // Whether path names an image that LoadFile would decode (header check
    // only; needs no GL context and logs nothing).
    static bool FileLooksLoadable(const std::string& path);

    int Width() const { return width_; }    // pixels
    int Height() const { return height_; }  // pixels
    const std::string& Name() const { return name_; }

    // Replaces rows [firstRow, firstRow + rowCount) counted from the bottom,
    // with full-width RGBA8 rows given bottom row first. Mipmaps are not
    // regenerated (meant for textures created without mipmaps).
    void UpdateRows(int firstRow, int rowCount, const uint8_t* rgbaBottomFirst);
    // The same for a coverage texture: full-width rows of alpha bytes.
    void UpdateCoverageRows(int firstRow, int rowCount, const uint8_t* alphaBottomFirst);

    bool HasMipmaps() const { return mipmaps_; }
    // Every pixel fully opaque (alpha 255): drawn untinted-alpha it covers
    // what is behind it, so the renderer draws it without blending.
    bool IsOpaque() const { return opaque_; }
    // Builds the mipmaps of a texture created without them (on the GPU: the
    // pixels are no longer kept) and switches it to trilinear (or
    // nearest-mipmap) minification. Nothing when it has them. Textures
    // created with mipmaps get theirs from the pixels on the CPU instead
    // (ImageData::MipmapLevels), ready-made by the decode workers when the
    // scene was read ahead: a software GL driver renders every level.
    void GenerateMipmaps();

    // Samples the base level only, as a texture made without mipmaps does
    // (a texture uploaded ahead with mipmaps that is wanted for a sprite).
    // GenerateMipmaps switches the levels back on.
    void SampleBaseLevelOnly();

    // The GL texture name, or 0 once the context it was made in has gone.
    // For engine/render only.
    unsigned int GlHandle() const;

private:
    Texture() = default;
    // A new texture of that size with its sampling set, bound; nullptr
    // (logged) when it cannot be made.
    static std::shared_ptr<Texture> NewBound(int width, int height, const std::string& name, const Options& options);
    // `levels` (optional) are the mipmap levels below the image (ImageData::mipmaps);
    // a mipmapped texture without them gets them computed from the pixels.
    static std::shared_ptr<Texture> Create(int width, int height, const uint8_t* pixels, bool topFirst,
                                           const std::string& name, const Options& options,
                                           const std::vector<std::vector<uint8_t>>* levels = nullptr);
    void UploadCoverageRows(int firstRow, int rowCount, const uint8_t* alphaBottomFirst);

    unsigned int handle_ = 0;
    unsigned int generation_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool linear_ = true;
    bool mipmaps_ = false;
    bool opaque_ = false;
    bool coverage_ = false;
    std::string name_;
};

}  // namespace Engine

// Fields of this type are read from scene data as resource paths.
ENGINE_RESOURCE_FIELD_CODEC(Texture, "a texture resource path")
