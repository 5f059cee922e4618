/*
 * Creates OpenGL textures from RGBA pixels, single-channel coverage or image files, and updates
 * them in place. Creation goes through NewBound, which checks the request, makes the GL object and
 * leaves it bound; its caller then defines the levels and unbinds it. Each texture remembers the
 * context generation it was made in, and updates do nothing once that context is gone. Uploads to
 * the base level also maintain opaque_, which turns false when a pixel with alpha below 255
 * arrives.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/GlContext.h"
#include "engine/render/ImageData.h"

namespace Engine {

Texture::~Texture() {
    // A new context can hand out the same number again, so the handle is deleted only in the
    // generation that made it. Otherwise another texture could be destroyed.
    if (handle_ != 0 && GlContext::Alive() && generation_ == GlContext::Generation()) {
        GLuint h = handle_;
        glDeleteTextures(1, &h);
    }
}

// Gives 0 when the context is gone or was recreated. The updating methods take that as the sign to
// do nothing.
unsigned int Texture::GlHandle() const {
    return (GlContext::Alive() && generation_ == GlContext::Generation()) ? handle_ : 0;
}

namespace {

// Whether every one of `count` RGBA8 pixels has alpha 255.
bool AllOpaque(const uint8_t* rgba, size_t count) {
    for (size_t i = 0; i < count; ++i)
        if (rgba[i * 4 + 3] != 255) return false;
    return true;
}

// Uploads one level of width x height RGBA8 pixels (top row first when
// `topFirst`). GL's first row is the bottom one; texture coordinate (0, 0)
// is then the image's bottom-left corner. The rows are copied in that order
// and go up in one call: a call per row, or an empty texture filled
// afterwards, costs a software driver many times the copy.
void UploadLevel(int level, int width, int height, const uint8_t* pixels, bool topFirst) {
    if (!topFirst) {
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        return;
    }
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    // Row y of the copy is source row height - 1 - y: with 4 rows, row 0 comes from row 3. GL has
    // read the buffer by the time glTexImage2D returns, so it can be freed then.
    std::unique_ptr<uint8_t[]> flipped(new uint8_t[rowBytes * static_cast<size_t>(height)]);
    for (int y = 0; y < height; ++y)
        std::memcpy(flipped.get() + rowBytes * static_cast<size_t>(y), pixels + rowBytes * static_cast<size_t>(height - 1 - y), rowBytes);
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.get());
}

// Whether `levels` are the whole mipmap chain of a width x height image.
bool LevelsFit(const std::vector<std::vector<uint8_t>>& levels, int width, int height) {
    // Each level halves both sides, rounding down but not below 1. A 4 x 2 image needs 2 x 1 and 1
    // x 1, which is 8 and 4 bytes; a 1 x 1 image needs an empty list.
    int w = width, h = height;
    size_t i = 0;
    for (; w > 1 || h > 1; ++i) {
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
        if (i >= levels.size() || levels[i].size() != static_cast<size_t>(w) * static_cast<size_t>(h) * 4) return false;
    }
    // Levels left over after 1 x 1 make the chain unfit as well.
    return i == levels.size();
}

}  // namespace

// Returns a texture that is bound but has no storage yet, or nullptr after logging the reason. The
// caller must define its levels while it is bound, then unbind it.
std::shared_ptr<Texture> Texture::NewBound(int width, int height, const std::string& name, const Options& options) {
    if (width <= 0 || height <= 0) {
        Log::Error("Texture: invalid size or pixels for '" + name + "'");
        return nullptr;
    }
    if (!GlContext::Alive()) {
        Log::Error("Texture: renderer not initialised, cannot create '" + name + "'");
        return nullptr;
    }
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    // The limit is applied only when the query gave one; maxSize stays 0 if it failed.
    if (maxSize > 0 && (width > maxSize || height > maxSize)) {
        Log::Error("Texture: '" + name + "' is larger than the GPU allows (" + std::to_string(maxSize) + ")");
        return nullptr;
    }
    std::shared_ptr<Texture> tex(new Texture());
    tex->width_ = width;
    tex->height_ = height;
    tex->name_ = name;
    // Ties the handle to the current context; GlHandle and the destructor compare against it.
    tex->generation_ = GlContext::Generation();
    tex->linear_ = options.linear;
    tex->mipmaps_ = options.mipmaps;
    GLuint h = 0;
    glGenTextures(1, &h);
    tex->handle_ = h;
    glBindTexture(GL_TEXTURE_2D, h);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLint mag = options.linear ? GL_LINEAR : GL_NEAREST;
    // A mipmap filter needs the whole chain of levels, and without it GL treats the texture as
    // incomplete. So without mipmaps the minifying filter is the same as the magnifying one.
    const GLint min = !options.mipmaps ? mag : options.linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    const GLint wrap = options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return tex;
}

// Pixels are tightly packed, four bytes each. Supplied levels start at the half-size one and must
// have the same row order as the pixels, since topFirst applies to both. They are used only when
// mipmaps are asked for and the chain fits; otherwise the levels are computed.
std::shared_ptr<Texture> Texture::Create(int width, int height, const uint8_t* pixels, bool topFirst,
                                         const std::string& name, const Options& options,
                                         const std::vector<std::vector<uint8_t>>* levels) {
    if (!pixels) {
        Log::Error("Texture: invalid size or pixels for '" + name + "'");
        return nullptr;
    }
    std::shared_ptr<Texture> tex = NewBound(width, height, name, options);
    if (!tex) return nullptr;
    // Judged from the base level alone.
    tex->opaque_ = AllOpaque(pixels, static_cast<size_t>(width) * static_cast<size_t>(height));
    UploadLevel(0, width, height, pixels, topFirst);
    if (options.mipmaps) {
        // Declared outside the inner block because levels may point to it until the upload loop
        // ends.
        std::vector<std::vector<uint8_t>> computed;
        if (!levels || !LevelsFit(*levels, width, height)) {
            // Computed from top-first pixels; bottom-first ones give the same
            // levels upside down, flipped back by the upload.
            computed = ImageData::MipmapLevels(width, height, pixels);
            levels = &computed;
        }
        int lw = width, lh = height;
        for (size_t i = 0; i < levels->size(); ++i) {
            // Entry i of the list is GL level i + 1, so the size is halved before the upload: 8 x
            // 2 is followed by 4 x 1, 2 x 1 and 1 x 1.
            lw = std::max(1, lw / 2);
            lh = std::max(1, lh / 2);
            UploadLevel(static_cast<int>(i) + 1, lw, lh, (*levels)[i].data(), topFirst);
        }
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    GlContext::CheckError("Texture::Create");
    return tex;
}

// Reserves storage without pixels, for UploadBand to fill piece by piece. The contents are
// undefined until then, so each level needs all its rows before it is sampled.
std::shared_ptr<Texture> Texture::Allocate(int width, int height, const std::string& name, const Options& options) {
    std::shared_ptr<Texture> tex = NewBound(width, height, name, options);
    if (!tex) return nullptr;
    tex->opaque_ = true;  // until a band of the base level says otherwise
    for (int level = 0, w = width, h = height;; ++level) {
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // With mipmaps the loop runs down to 1 x 1, which gives the complete chain the minifying
        // filter needs.
        if (!options.mipmaps || (w == 1 && h == 1)) break;
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    GlContext::CheckError("Texture::Allocate");
    return tex;
}

// Counts the base level too: 8 x 2 with mipmaps has 4 levels, and a texture without mipmaps has 1.
int Texture::LevelCount() const {
    int n = 1;
    for (int w = width_, h = height_; mipmaps_ && (w > 1 || h > 1); ++n) {
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
    }
    return n;
}

// Uses the same halving as the allocation, so sizes agree: level 1 of 5 x 3 is 2 x 1. The level is
// not range-checked here; UploadBand does that first.
void Texture::LevelSize(int level, int& width, int& height) const {
    width = width_;
    height = height_;
    for (int i = 0; i < level; ++i) {
        width = std::max(1, width / 2);
        height = std::max(1, height / 2);
    }
}

// Replaces rowCount full-width rows of one level, with firstRow counted from the top of the image.
// A band that does not lie wholly inside the level is ignored, not clipped.
void Texture::UploadBand(int level, int firstRow, int rowCount, const uint8_t* rgbaTopFirst) {
    GLuint h = GlHandle();
    if (h == 0 || !rgbaTopFirst || level < 0 || level >= LevelCount()) return;
    int w = 0, lh = 0;
    LevelSize(level, w, lh);
    if (rowCount <= 0 || firstRow < 0 || firstRow + rowCount > lh) return;
    const size_t rowBytes = static_cast<size_t>(w) * 4;
    // GL counts rows from the bottom: the band's last row goes first.
    std::unique_ptr<uint8_t[]> flipped(new uint8_t[rowBytes * static_cast<size_t>(rowCount)]);
    for (int y = 0; y < rowCount; ++y)
        std::memcpy(flipped.get() + rowBytes * static_cast<size_t>(y), rgbaTopFirst + rowBytes * static_cast<size_t>(rowCount - 1 - y), rowBytes);
    // Can only go from true to false: an opaque band says nothing about the rows outside it.
    // Smaller levels are not looked at.
    if (level == 0 && opaque_) opaque_ = AllOpaque(flipped.get(), static_cast<size_t>(w) * static_cast<size_t>(rowCount));
    glBindTexture(GL_TEXTURE_2D, h);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Converts the top-based row to GL's bottom-based one: rows 0 to 15 of a 64-row level start at
    // GL row 48.
    glTexSubImage2D(GL_TEXTURE_2D, level, 0, lh - firstRow - rowCount, w, rowCount, GL_RGBA, GL_UNSIGNED_BYTE, flipped.get());
    glBindTexture(GL_TEXTURE_2D, 0);
    GlContext::CheckError("Texture::UploadBand");
}

std::shared_ptr<Texture> Texture::FromRGBA(int width, int height, const uint8_t* rgbaTopFirst, const std::string& name) {
    return Create(width, height, rgbaTopFirst, true, name, Options{});
}

std::shared_ptr<Texture> Texture::FromRGBA(int width, int height, const uint8_t* rgbaTopFirst, const std::string& name,
                                           const Options& options) {
    return Create(width, height, rgbaTopFirst, true, name, options);
}

std::shared_ptr<Texture> Texture::FromRGBABottomFirst(int width, int height, const uint8_t* rgbaBottomFirst,
                                                      const std::string& name, const Options& options) {
    return Create(width, height, rgbaBottomFirst, false, name, options);
}

std::shared_ptr<Texture> Texture::FromImage(const ImageData& image, const std::string& name, const Options& options) {
    // More bytes than needed are accepted, fewer are refused, because the upload reads width *
    // height * 4 bytes. The cast comes first so that the product is computed in size_t.
    if (image.Empty() || image.rgba.size() < static_cast<size_t>(image.width) * image.height * 4) {
        Log::Error("Texture: empty image for '" + name + "'");
        return nullptr;
    }
    return Create(image.width, image.height, image.rgba.data(), true, name, options, &image.mipmaps);
}

std::shared_ptr<Texture> Texture::FromCoverage(int width, int height, const uint8_t* alphaBottomFirst,
                                               const std::string& name, const Options& options) {
    if (!alphaBottomFirst) {
        Log::Error("Texture: invalid size or pixels for '" + name + "'");
        return nullptr;
    }
    Options sampling = options;
    // Only level 0 is defined below, so a mipmap filter would leave the texture incomplete.
    sampling.mipmaps = false;
    std::shared_ptr<Texture> tex = NewBound(width, height, name, sampling);
    if (!tex) return nullptr;
    tex->coverage_ = true;
    // Luminance + alpha: the unsized format every GL ES 3 and WebGL 2 samples
    // as (L, L, L, A), filterable, at two bytes a pixel.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, width, height, 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, nullptr);
    // Covers the full height, so opaque_ is set from these pixels alone.
    tex->UploadCoverageRows(0, height, alphaBottomFirst);
    glBindTexture(GL_TEXTURE_2D, 0);
    GlContext::CheckError("Texture::FromCoverage");
    return tex;
}

// Expands alpha rows to (255, alpha) pairs a band at a time, so the copy in
// flight stays small. The texture is bound on return.
void Texture::UploadCoverageRows(int firstRow, int rowCount, const uint8_t* alphaBottomFirst) {
    constexpr int kBandRows = 32;
    const size_t w = static_cast<size_t>(width_);
    // Every byte starts at 255 and the loop overwrites only the alpha ones, so the luminance stays
    // at full white from band to band.
    std::vector<uint8_t> band(w * 2 * static_cast<size_t>(std::min(rowCount, kBandRows)), 255);
    glBindTexture(GL_TEXTURE_2D, handle_);
    // At two bytes a pixel a row of width 5 is 10 bytes; GL's default alignment of 4 would read it
    // as 12 and skew the image.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    bool opaque = true;
    for (int done = 0; done < rowCount; done += kBandRows) {
        // The last band may be shorter: 70 rows go up as 32, 32 and 6.
        const int rows = std::min(kBandRows, rowCount - done);
        const uint8_t* src = alphaBottomFirst + w * static_cast<size_t>(done);
        for (size_t i = 0; i < w * static_cast<size_t>(rows); ++i) {
            band[i * 2 + 1] = src[i];
            opaque = opaque && src[i] == 255;
        }
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstRow + done, width_, rows, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE,
                        band.data());
    }
    // A full upload replaces the old answer, even from false to true; a partial one can only clear
    // it.
    opaque_ = firstRow == 0 && rowCount == height_ ? opaque : opaque_ && opaque;
}

std::shared_ptr<Texture> Texture::LoadFile(const std::string& path) { return LoadFile(path, Options{}); }

std::shared_ptr<Texture> Texture::LoadFile(const std::string& path, const Options& options) {
    ImageData image;
    if (!ImageData::LoadFile(path, image)) return nullptr;  // logged
    // The texture is named after the file without folder and extension, so "ui/hero.png" becomes
    // "hero".
    return FromImage(image, std::filesystem::path(path).stem().string(), options);
}

bool Texture::FileLooksLoadable(const std::string& path) { return ImageData::Probe(path); }

// Builds the smaller levels from the base level as it is now, so fill that first: UpdateRows
// changes the base level only, and a second call returns early because mipmaps_ is set.
void Texture::GenerateMipmaps() {
    GLuint h = GlHandle();
    if (h == 0 || mipmaps_) return;
    glBindTexture(GL_TEXTURE_2D, h);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear_ ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    mipmaps_ = true;
    GlContext::CheckError("Texture::GenerateMipmaps");
}

// Changes only the filter; the smaller levels stay in GL memory. LevelCount is 1 afterwards, so
// UploadBand then accepts level 0 alone, and GenerateMipmaps can switch mipmaps on again.
void Texture::SampleBaseLevelOnly() {
    GLuint h = GlHandle();
    if (h == 0 || !mipmaps_) return;
    glBindTexture(GL_TEXTURE_2D, h);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear_ ? GL_LINEAR : GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    mipmaps_ = false;
    GlContext::CheckError("Texture::SampleBaseLevelOnly");
}

void Texture::UpdateRows(int firstRow, int rowCount, const uint8_t* rgbaBottomFirst) {
    GLuint h = GlHandle();
    // Coverage textures are refused because their storage is two-channel; UpdateCoverageRows
    // serves them.
    if (h == 0 || coverage_ || !rgbaBottomFirst || rowCount <= 0 || firstRow < 0 || firstRow + rowCount > height_) return;
    glBindTexture(GL_TEXTURE_2D, h);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The rows already come in GL's order, so they go up without the flipped copy UploadBand
    // makes.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstRow, width_, rowCount, GL_RGBA, GL_UNSIGNED_BYTE, rgbaBottomFirst);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (opaque_) opaque_ = AllOpaque(rgbaBottomFirst, static_cast<size_t>(width_) * static_cast<size_t>(rowCount));
    GlContext::CheckError("Texture::UpdateRows");
}

void Texture::UpdateCoverageRows(int firstRow, int rowCount, const uint8_t* alphaBottomFirst) {
    // UploadCoverageRows binds the handle without checking anything, so the context, the kind of
    // texture and the row range are checked here.
    if (GlHandle() == 0 || !coverage_ || !alphaBottomFirst || rowCount <= 0 || firstRow < 0 ||
        firstRow + rowCount > height_)
        return;
    UploadCoverageRows(firstRow, rowCount, alphaBottomFirst);
    glBindTexture(GL_TEXTURE_2D, 0);
    GlContext::CheckError("Texture::UpdateCoverageRows");
}

}  // namespace Engine
