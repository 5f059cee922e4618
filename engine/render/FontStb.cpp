// Font on stb_truetype (Debian's libstb-dev), for builds without SDL_ttf
// (the browser build): the same interface and glyph placement, metrics
// taken at the same em size in pixels. Bold and italic without their own
// files are synthesised: bold widens the strokes, italic slants the rows.
#include "engine/render/Font.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/FontFiles.h"
#include "engine/render/GlyphAtlas.h"

#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wunused-function"
#pragma clang diagnostic ignored "-Wsign-compare"
#pragma clang diagnostic ignored "-Wunused-parameter"
#else
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#endif
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>
#if defined(__clang__)
#pragma clang diagnostic pop
#else
#pragma GCC diagnostic pop
#endif

namespace Engine {

namespace {

constexpr float kItalicSlant = 0.207f;  // the usual synthetic oblique, about 12 degrees
enum Synth : int { SynthNone = 0, SynthBold = 1, SynthItalic = 2 };

}  // namespace

// One font file at one style and size, with its rasterised glyphs.
struct FontFace {
    // Stays false when stb_truetype rejects the bytes. GetFace stores such a face too, so the
    // failure is logged once per style and size, not at each lookup.
    bool open = false;
    stbtt_fontinfo info{};
    // Shared with FontFiles: info points into this buffer, so the face holds its own reference for
    // as long as it lives.
    std::shared_ptr<std::vector<uint8_t>> bytes;  // stb reads them in place
    float scale = 0;
    int synth = SynthNone;
    int boldExtra = 0;  // pixels added to strokes and advances when bold is synthesised
    Font::Metrics metrics;
    // Keyed by the code point asked for, even when the bitmap came from the fallback's face.
    std::unordered_map<char32_t, Font::Glyph> glyphs;
    // Filled by Font::Advance for code points measured before they are drawn.
    std::unordered_map<char32_t, int> advances;
    std::unordered_map<uint64_t, int> kerning;

    // stb_truetype returns index 0 for a code point the font does not map.
    bool Has(char32_t cp) const { return open && stbtt_FindGlyphIndex(&info, static_cast<int>(cp)) != 0; }
    int Advance(char32_t cp) const {
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&info, stbtt_FindGlyphIndex(&info, static_cast<int>(cp)), &advance, &bearing);
        // The same rounding and boldExtra as in Rasterise, so text measured before drawing keeps
        // its width once drawn. 1139 units at scale 16/2048 are 8.9, so 9 pixels.
        return static_cast<int>(std::lround(static_cast<float>(advance) * scale)) + boldExtra;
    }
};

struct Font::Impl {
    FontFiles files;
    std::shared_ptr<Font> fallback;
    std::unordered_map<int, std::unique_ptr<FontFace>> faces;
    GlyphAtlas atlas;
    Font::Glyph blank;

    // Each style has a block of 4096 keys, so sizes must stay below 4096 to be distinct: style 2
    // at size 16 gives 8208.
    static int Key(int style, int size) { return (style & 3) * 4096 + size; }

    FontFace* GetFace(int style, int size) {
        style &= 3;
        // Clamped before the key is made, so sizes out of range share the face of the nearest
        // limit.
        size = std::clamp(size, Font::kMinPixelSize, Font::kMaxPixelSize);
        const int key = Key(style, size);
        auto it = faces.find(key);
        if (it != faces.end()) return it->second.get();
        auto face = std::make_unique<FontFace>();
        const FontFiles::Source& src = files.Of(style);
        if (src.bytes && !src.bytes->empty()) {
            // Index 0 picks the first font of a collection and is also right for a single font; a
            // negative offset means unknown data.
            const int offset = stbtt_GetFontOffsetForIndex(src.bytes->data(), 0);
            face->open = offset >= 0 && stbtt_InitFont(&face->info, src.bytes->data(), offset) != 0;
        }
        if (!face->open) {
            Log::Error("Font '" + files.Name() + "': cannot open size " + std::to_string(size) + ": not a TrueType font");
        } else {
            face->bytes = src.bytes;
            face->synth = (src.bold ? SynthBold : 0) | (src.italic ? SynthItalic : 0);
            // Scales so that the em square, not ascent plus descent, spans size pixels.
            face->scale = stbtt_ScaleForMappingEmToPixels(&face->info, static_cast<float>(size));
            // Integer division: sizes below 48 gain one pixel, 48 gains two.
            if (src.bold) face->boldExtra = std::max(1, size / 24);
            int ascent = 0, descent = 0, gap = 0;
            stbtt_GetFontVMetrics(&face->info, &ascent, &descent, &gap);
            const float s = face->scale;
            face->metrics.ascent = static_cast<int>(std::ceil(static_cast<float>(ascent) * s));
            // stb_truetype gives descent as negative below the baseline; it is kept here as a
            // positive distance.
            face->metrics.descent = static_cast<int>(std::ceil(static_cast<float>(-descent) * s));
            // Rounded once over the sum, so it can be less than ascent plus descent: 14.2 and 3.3
            // round up to 15 and 4, but their sum 17.5 to 18.
            face->metrics.height = static_cast<int>(std::ceil(static_cast<float>(ascent - descent) * s));
            face->metrics.lineSkip = static_cast<int>(std::ceil(static_cast<float>(ascent - descent + gap) * s));
        }
        // Taken before the move empties face. The map holds pointers, so this address stays good
        // when the map rehashes.
        FontFace* raw = face.get();
        faces.emplace(key, std::move(face));
        return raw;
    }

    // Rasterises cp from face (which may belong to the fallback font; a code
    // point it lacks draws its missing-glyph box); baselineShift moves it
    // down to line up with this font's baseline.
    Font::Glyph Rasterise(FontFace& face, char32_t cp, int baselineShift, bool provided) {
        Font::Glyph g;
        g.provided = provided;
        const int index = stbtt_FindGlyphIndex(&face.info, static_cast<int>(cp));
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&face.info, index, &advance, &bearing);
        g.advance = static_cast<int>(std::lround(static_cast<float>(advance) * face.scale)) + face.boldExtra;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // y0 < 0 above the baseline
        stbtt_GetGlyphBitmapBox(&face.info, index, face.scale, face.scale, &x0, &y0, &x1, &y1);
        int w = x1 - x0, h = y1 - y0;
        // A glyph without ink, such as a space, keeps its advance and takes no atlas room.
        if (w <= 0 || h <= 0) return g;
        std::vector<uint8_t> coverage(static_cast<size_t>(w) * static_cast<size_t>(h));
        stbtt_MakeGlyphBitmap(&face.info, coverage.data(), w, h, w, face.scale, face.scale, index);
        int left = x0;
        if (face.synth & SynthBold) {
            // Each pixel takes the strongest of itself and the boldExtra pixels to its left.
            const int extra = face.boldExtra;
            std::vector<uint8_t> wide(static_cast<size_t>(w + extra) * static_cast<size_t>(h), 0);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w + extra; ++x) {
                    uint8_t v = 0;
                    for (int k = 0; k <= extra; ++k) {
                        // With extra 1, a row 0 200 0 becomes 0 200 200 0. Strokes grow to the
                        // right only, so left stays as it is and the wider advance makes the room.
                        const int sx = x - k;
                        if (sx >= 0 && sx < w) v = std::max(v, coverage[static_cast<size_t>(y) * w + sx]);
                    }
                    wide[static_cast<size_t>(y) * (w + extra) + x] = v;
                }
            coverage.swap(wide);
            w += extra;
        }
        if (face.synth & SynthItalic) {
            // Rows above the baseline move right by their height times the slant.
            const int shiftTop = static_cast<int>(std::ceil(static_cast<float>(-y0) * kItalicSlant));
            // Negative when the glyph reaches below the baseline. For y0 = -10 and y1 = 3,
            // shiftTop is 3 and shiftBottom is -1, so the bitmap grows by 4 columns.
            const int shiftBottom = static_cast<int>(std::floor(static_cast<float>(-y1) * kItalicSlant));
            const int grow = shiftTop - shiftBottom;
            std::vector<uint8_t> slanted(static_cast<size_t>(w + grow) * static_cast<size_t>(h), 0);
            for (int y = 0; y < h; ++y) {
                // Subtracting shiftBottom keeps the shift from going negative, so columns start
                // inside the bitmap. In the example the top row moves by 2.07 + 1 = 3.07: whole 3,
                // part 0.07.
                const float shift = static_cast<float>(-(y0 + y)) * kItalicSlant - static_cast<float>(shiftBottom);
                const int whole = static_cast<int>(std::floor(shift));
                const float part = shift - static_cast<float>(whole);
                for (int x = 0; x < w; ++x) {
                    const float v = coverage[static_cast<size_t>(y) * w + x];
                    const int dx = x + whole;
                    auto add = [&](int at, float amount) {
                        if (at < 0 || at >= w + grow) return;
                        uint8_t& d = slanted[static_cast<size_t>(y) * (w + grow) + at];
                        // Two source pixels can add to one target, so the sum is capped before it
                        // is narrowed to a byte.
                        d = static_cast<uint8_t>(std::min(255.0f, d + amount));
                    };
                    // The fraction is shared between two neighbouring columns, which keeps slanted
                    // edges smooth: 200 at part 0.07 gives 186 here and 14 to the right.
                    add(dx, v * (1 - part));
                    add(dx + 1, v * part);
                }
            }
            coverage.swap(slanted);
            w += grow;
            // Undoes the offset taken out of the row shifts, so that the slant pivots on the
            // baseline.
            left += shiftBottom;
        }
        // The top is counted down from the line top: ascent 15 and y0 = -11 give 4. The bitmap
        // goes into this font's atlas even when face is the fallback's. If it is refused, g still
        // has its advance, so the text after it keeps its place.
        if (!atlas.Add(w, h, coverage.data(), left, face.metrics.ascent + y0 + baselineShift, g))
            Log::Warning("Font '" + files.Name() + "': glyph too large for the atlas, skipped");
        return g;
    }

    // Looks only at the fallback's own files, not at a fallback that font may have in turn. The
    // face is made and cached in the fallback font.
    FontFace* FallbackFace(int style, int pixelSize, char32_t cp) {
        FontFace* fb = fallback ? fallback->impl_->GetFace(style, pixelSize) : nullptr;
        return fb && fb->Has(cp) ? fb : nullptr;
    }
};

Font::Font() : impl_(std::make_unique<Impl>()) {}

Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& ttfPath) {
    std::shared_ptr<Font> font(new Font());
    if (!font->impl_->files.LoadRegular(ttfPath)) return nullptr;
    // Reading the file proves nothing about its format, so one face is opened to find out. It
    // stays cached, and HasGlyph uses the same size.
    FontFace* probe = font->impl_->GetFace(FontRegular, 16);
    if (!probe || !probe->open) {
        Log::Error("Font: '" + ttfPath + "' is not a usable font");
        return nullptr;
    }
    return font;
}

bool Font::SetStyleFiles(const std::string& regular, const std::string& bold, const std::string& italic,
                         const std::string& boldItalic) {
    const bool ok = impl_->files.SetStyleFiles(regular, bold, italic, boldItalic);
    // Cleared even on failure, since the files that were readable have been applied. This ends the
    // life of references handed out by GetGlyph; the atlas pages stay.
    impl_->faces.clear();
    return ok;
}

void Font::SetFallback(std::shared_ptr<Font> fallback) {
    // A font holding a shared_ptr to itself would never be freed.
    if (fallback.get() == this) return;
    impl_->fallback = std::move(fallback);
}

const std::string& Font::Name() const { return impl_->files.Name(); }

// Tries this font, then the fallback, then the missing-glyph box, and caches whichever it drew.
// The reference survives later insertions, as unordered_map does not move its elements, but not
// SetStyleFiles.
const Font::Glyph& Font::GetGlyph(char32_t codepoint, int style, int pixelSize) {
    FontFace* face = impl_->GetFace(style, pixelSize);
    if (!face || !face->open) return impl_->blank;
    auto it = face->glyphs.find(codepoint);
    if (it != face->glyphs.end()) return it->second;
    Glyph g;
    if (face->Has(codepoint)) {
        g = impl_->Rasterise(*face, codepoint, 0, true);
    } else if (FontFace* fb = impl_->FallbackFace(style, pixelSize, codepoint)) {
        // Rasterise places the glyph by the fallback's ascent; the difference brings it to this
        // font's baseline. Ascents of 15 and 13 move it down 2.
        g = impl_->Rasterise(*fb, codepoint, face->metrics.ascent - fb->metrics.ascent, true);
    } else {
        g = impl_->Rasterise(*face, codepoint, 0, false);  // glyph 0: the font's missing-glyph box
    }
    return face->glyphs.emplace(codepoint, g).first->second;
}

// Measures without rasterising, so laying out text takes no atlas room. It picks the face as
// GetGlyph does; when neither font has the code point, the result is the width of the
// missing-glyph box.
int Font::Advance(char32_t codepoint, int style, int pixelSize) {
    FontFace* face = impl_->GetFace(style, pixelSize);
    if (!face || !face->open) return 0;
    auto cached = face->glyphs.find(codepoint);
    if (cached != face->glyphs.end()) return cached->second.advance;
    auto it = face->advances.find(codepoint);
    if (it != face->advances.end()) return it->second;
    FontFace* source = face;
    if (!face->Has(codepoint))
        if (FontFace* fb = impl_->FallbackFace(style, pixelSize, codepoint)) source = fb;
    const int advance = source->Advance(codepoint);
    face->advances.emplace(codepoint, advance);
    return advance;
}

Font::Metrics Font::GetMetrics(int style, int pixelSize) {
    FontFace* face = impl_->GetFace(style, pixelSize);
    // A face that failed to open returns its metrics as they were default-made.
    return face ? face->metrics : Metrics{};
}

int Font::Kerning(char32_t left, char32_t right, int style, int pixelSize) {
    FontFace* face = impl_->GetFace(style, pixelSize);
    if (!face || !face->open) return 0;
    // The order matters: left fills the upper 32 bits, so AV and VA are separate entries.
    const uint64_t key = (static_cast<uint64_t>(left) << 32) | right;
    auto it = face->kerning.find(key);
    if (it != face->kerning.end()) return it->second;
    int k = 0;
    // A pair with a glyph missing from this face gets 0, as the kerning data of one font says
    // nothing about another's glyphs.
    if (face->Has(left) && face->Has(right)) {
        // The 'kern' table or, failing that, the GPOS pair adjustments.
        const int units = stbtt_GetCodepointKernAdvance(&face->info, static_cast<int>(left), static_cast<int>(right));
        k = static_cast<int>(std::lround(static_cast<float>(units) * face->scale));
        // With a left advance of 9 the lower limit is -9 / 2 = -4, and positive adjustments become
        // 0.
        k = std::clamp(k, -face->Advance(left) / 2, 0);  // only tightening, never overlap wholesale
    }
    face->kerning.emplace(key, k);
    return k;
}

bool Font::HasGlyph(char32_t codepoint, int style) {
    // Coverage does not depend on size, so one fixed size serves. The fallback is not asked.
    FontFace* face = impl_->GetFace(style, 16);
    return face && face->Has(codepoint);
}

const std::vector<std::shared_ptr<GlyphAtlasPage>>& Font::Pages() const { return impl_->atlas.Pages(); }

// Includes faces that failed to open; those made in the fallback count there.
int Font::FaceCount() const { return static_cast<int>(impl_->faces.size()); }

}  // namespace Engine
