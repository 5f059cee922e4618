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
class GlyphAtlasPage {
public:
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
    // context is needed). Borrowed; valid until the page is destroyed.
    const Texture* GetTexture();

    int Size() const { return size_; }

private:
    int size_;
    std::vector<uint8_t> coverage_;  // one byte a pixel, bottom row first, like the GPU copy
    int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
    int dirtyFirst_ = 0, dirtyEnd_ = 0;  // rows [first, end) to upload
    std::shared_ptr<Texture> texture_;
};

}  // namespace Engine
