#pragma once
// Text layout: UTF-8 with optional rich-text tags, broken into lines inside
// a rectangle, aligned, and turned into glyph quads of a Font's atlas.
//
// Layout space: design pixels, origin at the rectangle's top-left corner,
// x to the right, y DOWN (the way text flows). Renderer::DrawText maps it
// into the current space with a model matrix whose origin is that corner
// and whose y axis points up (so layout y becomes -y there).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

class Font;
class GlyphAtlasPage;

// Where the text block sits inside its rectangle.
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// How a text is laid out. Sizes are design pixels (the font's em size).
struct TextStyle {
    float fontSize = 32.0f;
    Color color = Color::White();
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Tags <b> <i> <color=#RRGGBB|#RRGGBBAA|name> <size=N> with their closing
    // forms; any other text in angle brackets stays as text.
    bool richText = true;
    bool wrap = true;          // break lines at spaces to fit the rect width
    float lineSpacing = 1.0f;  // multiplies the font's line distance
    // Pick the largest whole size in [minSize, maxSize] that fits the rect
    // (height, and width when not wrapping); rich <size> tags are kept as given.
    bool bestFit = false;
    float minSize = 10.0f;
    float maxSize = 64.0f;
};

// One glyph quad in layout space (see above).
struct LayoutGlyph {
    Vec2 position{0};  // top-left corner, design pixels, y down
    Vec2 size{0};      // design pixels
    Vec2 uvMin{0}, uvMax{0};  // uvMin is the bottom-left texel corner in the page
    Color color = Color::White();
    int page = 0;  // index into TextLayout::pages
    int line = 0;
    char32_t codepoint = 0;
};

// The result of LayoutText: plain data the caller keeps while the text, the
// style and the rect size stay the same (it owns references to the atlas
// pages, so it stays drawable even if the Font is released).
struct TextLayout {
    std::vector<LayoutGlyph> glyphs;
    std::vector<std::shared_ptr<GlyphAtlasPage>> pages;
    int lineCount = 0;
    float preferredWidth = 0;   // widest line, design pixels
    float preferredHeight = 0;  // all lines, design pixels
    float fontSizeUsed = 0;     // after best fit
    float rasterScale = 1;      // target pixels per design pixel it was rasterised for
    Vec2 rectSize{0};
};

// Lays utf8 out in a rect of rectSize design pixels. rasterScale is the
// target pixels per design pixel (the canvas scale factor): glyphs are
// rasterised at fontSize * rasterScale pixels so they stay crisp on screen.
// Invalid UTF-8 bytes show as U+FFFD; '\n' breaks a line; '\r' is ignored.
TextLayout LayoutText(Font& font, const std::string& utf8, const TextStyle& style, Vec2 rectSize,
                      float rasterScale = 1.0f);

}  // namespace Engine
