#pragma once
// The atlas pages of one font, for the font back ends: a rasterised glyph's
// coverage goes into the last page with room (a new page when none has), and
// the glyph learns its page, quad and texture corners.
#include <memory>
#include <vector>

#include "engine/render/Font.h"

namespace Engine {

class GlyphAtlas {
public:
    static constexpr int kPageSize = 1024;

    // Places a w x h coverage bitmap (top row first) and fills g's page,
    // quad (left/top of the bitmap from the pen and the line top; one
    // transparent pixel added all round) and uv. False when it is larger
    // than a page; g is then left as it was.
    bool Add(int w, int h, const uint8_t* alpha, int left, int top, Font::Glyph& g);
    const std::vector<std::shared_ptr<GlyphAtlasPage>>& Pages() const { return pages_; }

private:
    std::vector<std::shared_ptr<GlyphAtlasPage>> pages_;
};

}  // namespace Engine
