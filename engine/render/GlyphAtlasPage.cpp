#include "engine/render/GlyphAtlasPage.h"

#include <algorithm>

#include "engine/render/Texture.h"

namespace Engine {

GlyphAtlasPage::GlyphAtlasPage(int sizePx) : size_(std::max(sizePx, 16)) {
    // The GPU copy is white everywhere (so linear filtering at glyph edges
    // never darkens); only the coverage is kept here.
    coverage_.resize(static_cast<size_t>(size_) * size_);
}

GlyphAtlasPage::~GlyphAtlasPage() = default;

bool GlyphAtlasPage::Insert(int w, int h, const uint8_t* alphaTopFirst, int pitch, int& outX, int& outY) {
    if (w <= 0 || h <= 0 || w + 2 > size_ || h + 2 > size_) return false;
    if (shelfX_ + w + 1 > size_) {  // next shelf
        shelfY_ += shelfHeight_ + 1;
        shelfX_ = 1;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h + 1 > size_) return false;
    outX = shelfX_;
    outY = shelfY_;
    for (int row = 0; row < h; ++row) {
        const uint8_t* src = alphaTopFirst ? alphaTopFirst + static_cast<size_t>(row) * pitch : nullptr;
        int dstRow = outY + (h - 1 - row);
        uint8_t* dst = &coverage_[static_cast<size_t>(dstRow) * size_ + outX];
        for (int x = 0; x < w; ++x) dst[x] = src ? src[x] : 0;
    }
    shelfX_ += w + 1;
    shelfHeight_ = std::max(shelfHeight_, h);
    if (dirtyEnd_ <= dirtyFirst_) {
        dirtyFirst_ = outY;
        dirtyEnd_ = outY + h;
    } else {
        dirtyFirst_ = std::min(dirtyFirst_, outY);
        dirtyEnd_ = std::max(dirtyEnd_, outY + h);
    }
    return true;
}

const Texture* GlyphAtlasPage::GetTexture() {
    if (!texture_ || texture_->GlHandle() == 0) {
        Texture::Options opts;
        opts.mipmaps = false;  // glyphs are rasterised at the size they are shown
        texture_ = Texture::FromCoverage(size_, size_, coverage_.data(), "GlyphAtlas", opts);
        dirtyFirst_ = dirtyEnd_ = 0;
        return texture_.get();
    }
    if (dirtyEnd_ > dirtyFirst_) {
        texture_->UpdateCoverageRows(dirtyFirst_, dirtyEnd_ - dirtyFirst_,
                                     &coverage_[static_cast<size_t>(dirtyFirst_) * size_]);
        dirtyFirst_ = dirtyEnd_ = 0;
    }
    return texture_.get();
}

}  // namespace Engine
