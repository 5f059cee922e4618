/*
 * Shows a string by laying it out once and reusing that layout until something it depends on
 * changes. Drawing and measuring both go through GetLayout, which builds a Key from the current
 * fields and compares it with the key of the stored layout. Because of this, the public fields can
 * be written directly, with no call to mark the text as changed. Opacity is kept out of the key
 * and applied in Draw. The codec at the top lets scene data name the font by family.
 */
#include "engine/ui/Text.h"

#include <nlohmann/json.hpp>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

// Scene data names a font by family ("Comfortaa", "Quicksand", "DejaVuSans").
template <>
struct FieldCodec<std::shared_ptr<Font>> {
    // Null and an empty name both store a null font, which GetLayout later replaces with the
    // default. A value of another type returns false and leaves the field untouched.
    static bool Read(const Json& value, std::shared_ptr<Font>& out, FieldContext& ctx) {
        if (value.is_null()) {
            out = nullptr;
            return true;
        }
        if (!value.is_string()) return false;
        const std::string family = value.get<std::string>();
        if (family.empty()) {
            out = nullptr;
            return true;
        }
        out = Fonts::Find(family);
        // An unknown family produces a warning but still counts as read, so the field is accepted.
        if (Fonts::FindFile(family).empty()) ctx.Warn("font family '" + family + "' not found; the default font is used");
        return true;
    }
    static std::string Expected() { return "a font family name (\"Comfortaa\", \"Quicksand\", \"DejaVuSans\")"; }
};

Text::Text() = default;

// A new field that affects the layout must be copied here and added to Key, or changing it would
// leave the old layout on screen.
Text::Key Text::MakeKey(float rasterScale) const {
    Key k;
    k.text = text;
    k.font = font.get();
    k.fontSize = fontSize;
    k.lineSpacing = lineSpacing;
    k.minSize = minSize;
    k.maxSize = maxSize;
    k.rasterScale = rasterScale;
    k.fontStyle = fontStyle;
    k.alignment = alignment;
    k.richText = richText;
    k.wrap = wrap;
    k.bestFit = bestFit;
    Color c = EffectiveColor(1.0f);
    // Alpha is fixed at 1 so that a fade does not make the key differ from frame to frame.
    k.rgb = Color(c.r, c.g, c.b, 1.0f);
    // Without a rectangle the size stays at zero.
    if (const RectTransform* rt = GetRectTransform()) k.rectSize = rt->GetSize();
    return k;
}

const TextLayout& Text::GetLayout(float rasterScale) {
    Key key = MakeKey(rasterScale);
    if (hasLayout_ && key == key_) return layout_;
    key_ = key;
    // Set before the font is checked, so an empty layout made for lack of a font is also kept
    // until the key changes.
    hasLayout_ = true;
    std::shared_ptr<Font> f = font ? font : Fonts::Default();
    if (!f) {
        layout_ = TextLayout{};
        return layout_;
    }
    TextStyle style;
    style.fontSize = fontSize;
    style.color = key.rgb;  // alpha is applied as a tint when drawing, so fades keep the layout
    style.alignment = alignment;
    style.richText = richText;
    style.wrap = wrap;
    style.lineSpacing = lineSpacing;
    style.bestFit = bestFit;
    style.minSize = minSize;
    style.maxSize = maxSize;
    // The tags go around a copy; the text field and the key keep the plain string. BoldAndItalic
    // passes both tests, so "Hi" becomes <i><b>Hi</b></i>.
    std::string shown = text;
    if (richText) {
        if (fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic) shown = "<b>" + shown + "</b>";
        if (fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldAndItalic) shown = "<i>" + shown + "</i>";
    }
    layout_ = LayoutText(*f, shown, style, key.rectSize, rasterScale);
    return layout_;
}

// Measures at the canvas's scale. A draw at the same scale reuses this layout, while a different
// scale replaces it, as only one layout is stored.
float Text::GetPreferredWidth() {
    const Canvas* canvas = GetCanvas();
    return GetLayout(canvas ? canvas->ScaleFactor() : 1.0f).preferredWidth;
}

float Text::GetPreferredHeight() {
    const Canvas* canvas = GetCanvas();
    return GetLayout(canvas ? canvas->ScaleFactor() : 1.0f).preferredHeight;
}

void Text::Draw(const GraphicDrawContext& context) {
    RectTransform* rt = GetRectTransform();
    if (!rt || text.empty()) return;
    const Color c = EffectiveColor(context.alpha);
    // Fully faded text returns before a layout is made.
    if (c.a <= 0.0f) return;
    const TextLayout& layout = GetLayout(context.rasterScale);
    if (layout.glyphs.empty()) return;
    const Rect r = rt->GetRect();
    // The layout's origin is the rectangle's top-left corner.
    const Mat4 model = glm::translate(GetTransform()->LocalToWorldMatrix(), Vec3(r.x, r.YMax(), 0.0f));
    // The tint is white because the colours are already part of the layout; it contributes just
    // the alpha.
    Renderer::DrawText(layout, model, Color(1, 1, 1, c.a), true);
}

ENGINE_COMPONENT(Text) {
    t.Base<Graphic>()
        .Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Enum("fontStyle", &Text::fontStyle,
              {{"Normal", FontStyle::Normal},
               {"Bold", FontStyle::Bold},
               {"Italic", FontStyle::Italic},
               {"BoldAndItalic", FontStyle::BoldAndItalic}})
        .Enum("alignment", &Text::alignment,
              {{"UpperLeft", TextAnchor::UpperLeft},
               {"UpperCenter", TextAnchor::UpperCenter},
               {"UpperRight", TextAnchor::UpperRight},
               {"MiddleLeft", TextAnchor::MiddleLeft},
               {"MiddleCenter", TextAnchor::MiddleCenter},
               {"MiddleRight", TextAnchor::MiddleRight},
               {"LowerLeft", TextAnchor::LowerLeft},
               {"LowerCenter", TextAnchor::LowerCenter},
               {"LowerRight", TextAnchor::LowerRight}})
        .Field("richText", &Text::richText)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("wrap", &Text::wrap)
        .Field("bestFit", &Text::bestFit)
        .Field("minSize", &Text::minSize)
        .Field("maxSize", &Text::maxSize);
}

}  // namespace Engine
