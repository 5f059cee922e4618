#pragma once
// One page of a font's glyph atlas: a CPU copy of the glyphs' coverage (one
// byte a pixel), packed in shelves, mirrored lazily into a GPU texture.
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class Texture;

// A square atlas page. Glyph bitmaps go in with Insert (no GL needed); the
// GPU copy is made or refreshed by GetTexture at draw time. It samples as
// white with the glyph's coverage as alpha, so the vertex colour tints it
// exactly.
//
// Glyph coordinates are in the whole page, but only the rows in use are
// kept: the CPU copy and the texture hold the bottom rows up to a power of
// two (at least kMinRows), taller as shelves are added. Texture v for a
// page coordinate v is v * TextureVScale() (a power of two, so exact).
class GlyphAtlasPage {
public:
    static constexpr int kMinRows = 64;

    explicit GlyphAtlasPage(int sizePx = 1024);
    ~GlyphAtlasPage();
    GlyphAtlasPage(const GlyphAtlasPage&) = delete;
    GlyphAtlasPage& operator=(const GlyphAtlasPage&) = delete;

    // Copies a w x h coverage bitmap (alpha bytes, top row first, rows
    // pitch bytes apart) into a free spot with one transparent pixel around
    // it. outX/outY receive the bitmap's bottom-left pixel in the page (rows
    // counted from the bottom). False when the page has no room.
    bool Insert(int w, int h, const uint8_t* alphaTopFirst, int pitch, int& outX, int& outY);

    // The GPU texture, uploading rows added since the last call (a GL
    // context is needed). Borrowed; valid until the page is destroyed or the
    // next call that makes it taller (see TextureGrows).
    const Texture* GetTexture();
    // Whether the next GetTexture replaces the texture by a taller one:
    // draws queued with the old one (and its v scale) must be sent first.
    bool TextureGrows() const;
    // Page v to texture v for the texture GetTexture gave last.
    float TextureVScale() const { return static_cast<float>(size_) / static_cast<float>(textureRows_ ? textureRows_ : rows_); }

    int Size() const { return size_; }
    // Rows kept (CPU copy and texture height): the memory the page holds.
    int Rows() const { return rows_; }

private:
    void EnsureRows(int rowsNeeded);

    int size_;
    int rows_;                       // rows of coverage_ (a power of two up to size_, or size_)
    std::vector<uint8_t> coverage_;  // one byte a pixel, bottom row first, like the GPU copy
    int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
    int dirtyFirst_ = 0, dirtyEnd_ = 0;  // rows [first, end) to upload
    int textureRows_ = 0;                // rows of texture_ when made
    std::shared_ptr<Texture> texture_;
};

}  // namespace Engine
