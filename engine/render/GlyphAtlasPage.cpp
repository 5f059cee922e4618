#include "engine/render/GlyphAtlasPage.h"

#include <algorithm>

#include "engine/render/Texture.h"

namespace Engine {

namespace {

bool IsPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

}  // namespace

GlyphAtlasPage::GlyphAtlasPage(int sizePx) : size_(std::max(sizePx, 16)) {
    // A page whose side is no power of two keeps all its rows (the v scale
    // of fewer would not be exact).
    rows_ = IsPowerOfTwo(size_) ? std::min(kMinRows, size_) : size_;
    // The GPU copy is white everywhere (so linear filtering at glyph edges
    // never darkens); only the coverage is kept here.
    coverage_.resize(static_cast<size_t>(size_) * rows_);
}

GlyphAtlasPage::~GlyphAtlasPage() = default;

void GlyphAtlasPage::EnsureRows(int rowsNeeded) {
    if (rowsNeeded <= rows_) return;
    int rows = rows_;
    while (rows < rowsNeeded) rows *= 2;
    rows_ = std::min(rows, size_);
    coverage_.resize(static_cast<size_t>(size_) * rows_);  // new rows are transparent
}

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
    // The glyph and the transparent row above it (its quad's border).
    EnsureRows(outY + h + 1);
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

bool GlyphAtlasPage::TextureGrows() const { return texture_ && texture_->GlHandle() != 0 && textureRows_ != rows_; }

const Texture* GlyphAtlasPage::GetTexture() {
    if (!texture_ || texture_->GlHandle() == 0 || textureRows_ != rows_) {
        Texture::Options opts;
        opts.mipmaps = false;  // glyphs are rasterised at the size they are shown
        texture_ = Texture::FromCoverage(size_, rows_, coverage_.data(), "GlyphAtlas", opts);
        textureRows_ = rows_;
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
