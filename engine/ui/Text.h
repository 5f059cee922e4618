#pragma once
// Text: a UI graphic showing UTF-8 text, optionally with rich-text tags,
// laid out in its rectangle and rasterised at the canvas's real pixel scale
// so it stays crisp on any screen.
#include <memory>
#include <string>

#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class Font;

// Extra style for the whole text (applied through rich-text tags, so it
// needs richText on).
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

// Text in a UI rectangle. Sizes are canvas units (design pixels). The colour
// (Graphic::color) is the base colour; <color> tags override it per run, and
// its alpha and the CanvasGroup alpha fade everything.
class Text : public Graphic {
public:
    Text();

    std::string text;  // UTF-8; '\n' breaks a line
    // Shared; null uses the default font (Fonts::Default()).
    std::shared_ptr<Font> font;
    float fontSize = 32.0f;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Tags <b> <i> <color=...> <size=N> (see TextStyle); off shows them as text.
    bool richText = true;
    float lineSpacing = 1.0f;  // multiplies the font's line distance
    bool wrap = true;          // break lines to fit the width; off lets lines run over
    // Pick the largest whole size in [minSize, maxSize] that fits the rectangle.
    bool bestFit = false;
    float minSize = 10.0f;
    float maxSize = 64.0f;

    const std::string& GetText() const { return text; }
    void SetText(const std::string& value) { text = value; }

    // The size the text needs in canvas units: the widest line, and all lines
    // laid out in the current width. 0 when no font can be loaded.
    float GetPreferredWidth();
    float GetPreferredHeight();

    // The layout for a raster scale (target pixels per canvas unit), redone
    // only when the text, style, font, rectangle size or scale changed. The
    // reference stays valid until the next call.
    const TextLayout& GetLayout(float rasterScale);
    // The layout made last (by a draw or a measurement); empty before any.
    const TextLayout& LastLayout() const { return layout_; }

    void Draw(const GraphicDrawContext& context) override;

private:
    // Everything the cached layout was made from.
    struct Key {
        std::string text;
        const Font* font = nullptr;
        float fontSize = 0, lineSpacing = 0, minSize = 0, maxSize = 0, rasterScale = 0;
        FontStyle fontStyle = FontStyle::Normal;
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool richText = false, wrap = false, bestFit = false;
        Color rgb;
        Vec2 rectSize{0};
        bool operator==(const Key&) const = default;
    };
    Key MakeKey(float rasterScale) const;

    TextLayout layout_;
    Key key_;
    bool hasLayout_ = false;
};

}  // namespace Engine
