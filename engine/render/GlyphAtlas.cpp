/*
 * Packs glyph bitmaps into square pages and records on each glyph where it landed. Only the last
 * page is tried, so a bitmap that does not fit there opens a new one.
 */
#include "engine/render/GlyphAtlas.h"

#include "engine/render/GlyphAtlasPage.h"

namespace Engine {

bool GlyphAtlas::Add(int w, int h, const uint8_t* alpha, int left, int top, Font::Glyph& g) {
    int x = 0, y = 0;
    bool placed = !pages_.empty() && pages_.back()->Insert(w, h, alpha, w, x, y);
    if (!placed) {
        if (w + 2 > kPageSize || h + 2 > kPageSize) return false;
        pages_.push_back(std::make_shared<GlyphAtlasPage>(kPageSize));
        if (!pages_.back()->Insert(w, h, alpha, w, x, y)) return false;
    }
    const float inv = 1.0f / static_cast<float>(kPageSize);
    g.left = left - 1;
    g.top = top - 1;
    g.width = w + 2;
    g.height = h + 2;
    g.page = static_cast<int>(pages_.size()) - 1;
    // Takes in the transparent border: x = 1 and w = 10 span columns 0 to 12.
    g.uvMin = Vec2(static_cast<float>(x - 1) * inv, static_cast<float>(y - 1) * inv);
    g.uvMax = Vec2(static_cast<float>(x + w + 1) * inv, static_cast<float>(y + h + 1) * inv);
    return true;
}

}  // namespace Engine
