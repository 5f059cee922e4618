#include "engine/render/Font.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/FontFiles.h"
#include "engine/render/GlyphAtlas.h"

namespace Engine {

namespace {

// Encodes one code point as UTF-8 for the shaping-based measurements.
void AppendUtf8(std::string& s, char32_t c) {
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

// One opened TTF_Font at one style and size, with its rasterised glyphs.
struct FontFace {
    TTF_Font* font = nullptr;
    Font::Metrics metrics;
    std::unordered_map<char32_t, Font::Glyph> glyphs;
    std::unordered_map<char32_t, int> advances;  // measured without rasterising
    std::unordered_map<uint64_t, int> kerning;
    bool hasKernTable = false;  // FreeType 'kern' pairs exist; else shaping is measured
    ~FontFace() {
        if (font) TTF_CloseFont(font);
    }
};

struct Font::Impl {
    FontFiles files;
    std::shared_ptr<Font> fallback;
    std::unordered_map<int, std::unique_ptr<FontFace>> faces;
    GlyphAtlas atlas;
    Font::Glyph blank;
    bool ttfInit = false;
    // Per font file (its bytes): whether any probe pair kerns at the largest
    // size. A pair's kerning shrinks with the size, so a file with none there
    // has none at any size, and its faces need no probing of their own.
    std::unordered_map<const void*, bool> kernsAtLargest;

    static bool ProbeKernPairs(TTF_Font* font) {
        // Fonts with a FreeType kern table report common pairs directly;
        // others (GPOS only) are measured through shaping.
        static const char32_t probes[][2] = {{'A', 'V'}, {'T', 'o'}, {'W', 'a'}, {'L', 'T'}, {'Y', 'o'}};
        for (auto& p : probes)
            if (TTF_GetFontKerningSizeGlyphs32(font, p[0], p[1]) != 0) return true;
        return false;
    }
    bool KernsAtLargest(const FontFiles::Source& src) {
        auto it = kernsAtLargest.find(src.bytes.get());
        if (it != kernsAtLargest.end()) return it->second;
        bool kerns = false;
        if (SDL_RWops* rw = SDL_RWFromConstMem(src.bytes->data(), static_cast<int>(src.bytes->size()))) {
            if (TTF_Font* largest = TTF_OpenFontRW(rw, 1, Font::kMaxPixelSize)) {
                kerns = ProbeKernPairs(largest);
                TTF_CloseFont(largest);
            }
        }
        kernsAtLargest.emplace(src.bytes.get(), kerns);
        return kerns;
    }

    static int Key(int style, int size) { return (style & 3) * 4096 + size; }
    // SDL_ttf's style flags for what a style synthesises.
    int Synth(int style) const {
        const FontFiles::Source& src = files.Of(style);
        return (src.bold ? TTF_STYLE_BOLD : 0) | (src.italic ? TTF_STYLE_ITALIC : 0);
    }

    FontFace* GetFace(int style, int size) {
        style &= 3;
        size = std::clamp(size, Font::kMinPixelSize, Font::kMaxPixelSize);
        int key = Key(style, size);
        auto it = faces.find(key);
        if (it != faces.end()) return it->second.get();
        auto face = std::make_unique<FontFace>();
        const FontFiles::Source& src = files.Of(style);
        if (src.bytes && !src.bytes->empty()) {
            SDL_RWops* rw = SDL_RWFromConstMem(src.bytes->data(), static_cast<int>(src.bytes->size()));
            face->font = rw ? TTF_OpenFontRW(rw, 1, size) : nullptr;
        }
        if (!face->font) {
            Log::Error("Font '" + files.Name() + "': cannot open size " + std::to_string(size) + ": " + TTF_GetError());
        } else {
            TTF_SetFontStyle(face->font, Synth(style));
            TTF_SetFontKerning(face->font, 1);
            face->metrics.ascent = TTF_FontAscent(face->font);
            face->metrics.descent = -TTF_FontDescent(face->font);
            face->metrics.height = TTF_FontHeight(face->font);
            face->metrics.lineSkip = TTF_FontLineSkip(face->font);
            // Probing loads and hints the pairs' glyphs at this size: done
            // only for files whose pairs kern at all.
            face->hasKernTable = KernsAtLargest(src) && ProbeKernPairs(face->font);
        }
        FontFace* raw = face.get();
        faces.emplace(key, std::move(face));
        return raw;
    }

    // Rasterises cp from face (which may belong to the fallback font);
    // baselineShift moves it down to line up with this font's baseline.
    Font::Glyph Rasterise(FontFace& face, char32_t cp, int baselineShift, bool provided) {
        Font::Glyph g;
        g.provided = provided;
        int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
        if (TTF_GlyphMetrics32(face.font, cp, &minx, &maxx, &miny, &maxy, &adv) != 0) return g;
        g.advance = adv;
        SDL_Surface* surf = TTF_RenderGlyph32_Blended(face.font, cp, SDL_Color{255, 255, 255, 255});
        if (!surf) return g;
        if (surf->format->format != SDL_PIXELFORMAT_ARGB8888) {
            SDL_Surface* conv = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(surf);
            surf = conv;
            if (!surf) return g;
        }
        SDL_LockSurface(surf);
        int x0 = surf->w, x1 = -1, y0 = surf->h, y1 = -1;
        for (int y = 0; y < surf->h; ++y) {
            const uint32_t* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surf->pixels) +
                                                                    static_cast<size_t>(y) * surf->pitch);
            for (int x = 0; x < surf->w; ++x) {
                if ((row[x] >> 24) != 0) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
            }
        }
        if (x1 >= x0 && y1 >= y0) {
            int w = x1 - x0 + 1, h = y1 - y0 + 1;
            std::vector<uint8_t> alpha(static_cast<size_t>(w) * h);
            for (int y = 0; y < h; ++y) {
                const uint32_t* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surf->pixels) +
                                                                        static_cast<size_t>(y + y0) * surf->pitch);
                for (int x = 0; x < w; ++x) alpha[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(row[x + x0] >> 24);
            }
            // The rendered surface starts at the pen, or left of it by a
            // negative left bearing; its top is the line top.
            if (!atlas.Add(w, h, alpha.data(), std::min(0, minx) + x0, y0 + baselineShift, g))
                Log::Warning("Font '" + files.Name() + "': glyph too large for the atlas, skipped");
        }
        SDL_UnlockSurface(surf);
        SDL_FreeSurface(surf);
        return g;
    }
};

Font::Font() : impl_(std::make_unique<Impl>()) {}

Font::~Font() {
    impl_->faces.clear();
    bool init = impl_->ttfInit;
    impl_.reset();
    if (init) TTF_Quit();
}

std::shared_ptr<Font> Font::Load(const std::string& ttfPath) {
    std::shared_ptr<Font> font(new Font());
    if (!font->impl_->files.LoadRegular(ttfPath)) return nullptr;
    if (TTF_Init() != 0) {  // reference counted by SDL_ttf
        Log::Error(std::string("Font: SDL_ttf failed to start: ") + TTF_GetError());
        return nullptr;
    }
    font->impl_->ttfInit = true;
    // Check that FreeType accepts the file before handing the font out.
    FontFace* probe = font->impl_->GetFace(FontRegular, 16);
    if (!probe || !probe->font) {
        Log::Error("Font: '" + ttfPath + "' is not a usable font");
        return nullptr;
    }
    return font;
}

bool Font::SetStyleFiles(const std::string& regular, const std::string& bold, const std::string& italic,
                         const std::string& boldItalic) {
    const bool ok = impl_->files.SetStyleFiles(regular, bold, italic, boldItalic);
    impl_->faces.clear();
    impl_->kernsAtLargest.clear();
    return ok;
}

void Font::SetFallback(std::shared_ptr<Font> fallback) {
    if (fallback.get() == this) return;
    impl_->fallback = std::move(fallback);
}

const std::string& Font::Name() const { return impl_->files.Name(); }

const Font::Glyph& Font::GetGlyph(char32_t codepoint, int style, int pixelSize) {
    FontFace* face = impl_->GetFace(style, pixelSize);
    if (!face || !face->font) return impl_->blank;
    auto it = face->glyphs.find(codepoint);
    if (it != face->glyphs.end()) return it->second;
    Glyph g;
    if (TTF_GlyphIsProvided32(face->font, codepoint)) {
        g = impl_->Rasterise(*face, codepoint, 0, true);
    } else {
        FontFace* fb = impl_->fallback ? impl_->fallback->impl_->GetFace(style, pixelSize) : nullptr;
        if (fb && fb->font && TTF_GlyphIsProvided32(fb->font, codepoint)) {
            g = impl_->Rasterise(*fb, codepoint, face->metrics.ascent - fb->metrics.ascent, true);
        } else {
            g = impl_->Rasterise(*face, codepoint, 0, false);  // the font's missing-glyph box
        }
    }
    return face->glyphs.emplace(codepoint, g).first->second;
}

int Font::Advance(char32_t codepoint, int style, int pixelSize) {
    FontFace* face = impl_->GetFace(style, pixelSize);
    if (!face || !face->font) return 0;
    auto cached = face->glyphs.find(codepoint);
    if (cached != face->glyphs.end()) return cached->second.advance;
    auto it = face->advances.find(codepoint);
    if (it != face->advances.end()) return it->second;
    TTF_Font* source = face->font;
    if (!TTF_GlyphIsProvided32(face->font, codepoint)) {
        FontFace* fb = impl_->fallback ? impl_->fallback->impl_->GetFace(style, pixelSize) : nullptr;
        if (fb && fb->font && TTF_GlyphIsProvided32(fb->font, codepoint)) source = fb->font;
    }
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    if (TTF_GlyphMetrics32(source, codepoint, &minx, &maxx, &miny, &maxy, &adv) != 0) adv = 0;
    face->advances.emplace(codepoint, adv);
    return adv;
}

Font::Metrics Font::GetMetrics(int style, int pixelSize) {
    FontFace* face = impl_->GetFace(style, pixelSize);
    return face ? face->metrics : Metrics{};
}

int Font::Kerning(char32_t left, char32_t right, int style, int pixelSize) {
    FontFace* face = impl_->GetFace(style, pixelSize);
    if (!face || !face->font) return 0;
    uint64_t key = (static_cast<uint64_t>(left) << 32) | right;
    auto it = face->kerning.find(key);
    if (it != face->kerning.end()) return it->second;
    int k = 0;
    const FontFiles::Source& src = impl_->files.Of(style);
    if (!face->hasKernTable && src.bold) {
        // Shaping ignores synthesised emboldening, so measuring here would
        // subtract the extra advance: take the pair from the face it is
        // emboldened from.
        const FontFiles::Source& plain = impl_->files.Of(style & FontItalic);
        if (plain.bytes == src.bytes && !plain.bold && plain.italic == src.italic) {
            k = Kerning(left, right, style & FontItalic, pixelSize);
        }
    } else if (TTF_GlyphIsProvided32(face->font, left) && TTF_GlyphIsProvided32(face->font, right)) {
        if (face->hasKernTable) {
            k = TTF_GetFontKerningSizeGlyphs32(face->font, left, right);
        } else {
            // Shaped width of the pair minus what the two glyphs take alone:
            // width(ab) = -min(0, left bearing of a) + advance(a) + k + right extent of b.
            int aMinx = 0, aMaxx = 0, aMiny = 0, aMaxy = 0, aAdv = 0;
            int bMinx = 0, bMaxx = 0, bMiny = 0, bMaxy = 0, bAdv = 0;
            std::string pair;
            AppendUtf8(pair, left);
            AppendUtf8(pair, right);
            int w = 0, h = 0;
            if (TTF_GlyphMetrics32(face->font, left, &aMinx, &aMaxx, &aMiny, &aMaxy, &aAdv) == 0 &&
                TTF_GlyphMetrics32(face->font, right, &bMinx, &bMaxx, &bMiny, &bMaxy, &bAdv) == 0 &&
                TTF_SizeUTF8(face->font, pair.c_str(), &w, &h) == 0 && aMaxx <= aAdv) {
                k = w + std::min(0, aMinx) - aAdv - std::max(bAdv, bMaxx);
                k = std::clamp(k, -aAdv / 2, 0);  // only tightening, never overlap wholesale
            }
        }
    }
    face->kerning.emplace(key, k);
    return k;
}

bool Font::HasGlyph(char32_t codepoint, int style) {
    FontFace* face = impl_->GetFace(style, 16);
    return face && face->font && TTF_GlyphIsProvided32(face->font, codepoint);
}

const std::vector<std::shared_ptr<GlyphAtlasPage>>& Font::Pages() const { return impl_->atlas.Pages(); }

int Font::FaceCount() const { return static_cast<int>(impl_->faces.size()); }

}  // namespace Engine
