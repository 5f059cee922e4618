#pragma once
// TrueType fonts rasterised on demand into glyph atlas pages, per style and
// pixel size, so text is drawn at the pixel size it is shown at.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

class GlyphAtlasPage;

// Style bits used by the glyph cache and rich text.
enum FontStyleBits : int { FontRegular = 0, FontBold = 1, FontItalic = 2 };

// A font family loaded from TTF files (kept in memory). Bold and italic come
// from separate files when given (SetStyleFiles), otherwise they are
// synthesised. Glyph metrics are in whole pixels of the raster size; the
// layout (TextLayout.h) converts them to design pixels. Not thread-safe.
class Font {
public:
    // One rasterised glyph at one style and pixel size. left/top place the
    // quad relative to the pen position and the line's top (ascent above the
    // baseline), y down; the quad includes one transparent pixel all round.
    struct Glyph {
        int advance = 0;            // pixels to the next pen position
        int left = 0, top = 0;      // quad's top-left from (pen x, line top)
        int width = 0, height = 0;  // quad size; 0 for blanks
        int page = -1;              // index into Pages(); -1 for blanks
        Vec2 uvMin{0}, uvMax{0};    // uvMin is the bottom-left texel corner
        bool provided = true;       // false: drawn as the font's missing-glyph box
    };
    // Vertical metrics of one style and size, pixels.
    struct Metrics {
        int ascent = 0;   // baseline below the line top
        int descent = 0;  // positive, below the baseline
        int height = 0;   // ascent + descent
        int lineSkip = 0; // recommended baseline-to-baseline distance
    };

    static constexpr int kMinPixelSize = 4;
    static constexpr int kMaxPixelSize = 400;

    // Reads a TTF/OTF file. A missing or unreadable file logs and returns nullptr.
    static std::shared_ptr<Font> Load(const std::string& ttfPath);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Files for each style; an empty path keeps the current regular file for
    // that style with synthesised bold/italic. Returns false (and logs) if a
    // given file can't be read; readable files are still applied. Clears the
    // glyph cache.
    bool SetStyleFiles(const std::string& regular, const std::string& bold, const std::string& italic,
                       const std::string& boldItalic);
    // A font asked for glyphs this one lacks (e.g. symbols); shared, may be null.
    void SetFallback(std::shared_ptr<Font> fallback);

    // File name without folder or extension of the regular style.
    const std::string& Name() const;

    // The glyph of a code point at a style (FontStyleBits) and pixel size
    // (clamped to kMinPixelSize..kMaxPixelSize), rasterised on first use. The
    // reference stays valid until SetStyleFiles or destruction.
    const Glyph& GetGlyph(char32_t codepoint, int style, int pixelSize);
    // The advance of a code point without rasterising it (for measuring).
    int Advance(char32_t codepoint, int style, int pixelSize);
    Metrics GetMetrics(int style, int pixelSize);
    // Extra advance in pixels between two adjacent code points (usually <= 0).
    int Kerning(char32_t left, char32_t right, int style, int pixelSize);
    // Whether this font (not its fallback) has a glyph for the code point.
    bool HasGlyph(char32_t codepoint, int style = FontRegular);

    // The atlas pages glyphs point into. Pages are only ever added.
    const std::vector<std::shared_ptr<GlyphAtlasPage>>& Pages() const;
    // Number of (style, size) faces opened so far (for tests and budgets).
    int FaceCount() const;

private:
    Font();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Engine
