#pragma once
// UTF-8 decoding and the rich-text tag parser behind LayoutText.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

// One character with the style the tags around it give it.
struct StyledChar {
    char32_t codepoint = 0;
    int style = 0;          // FontStyleBits
    Color color;
    float size = 0;         // design pixels
};

// Decoding and tag parsing as free functions of one namespace.
namespace RichText {

// Decodes UTF-8; each invalid or truncated sequence becomes one U+FFFD.
std::u32string DecodeUtf8(const std::string& utf8);

// Parses a colour value of a <color> tag: #RGB, #RGBA, #RRGGBB, #RRGGBBAA
// or a name (red, white, yellow, black, blue, green, cyan, magenta, grey,
// gray, orange, purple, brown, lime, aqua, navy, teal, olive, maroon,
// silver, fuchsia, lightblue, darkblue). False for anything else.
bool ParseColor(const std::string& value, Color& out);

// Splits text into styled characters. With rich = false every character is
// literal. Tags: <b> <i> <color=V> <size=N> and </b> </i> </color> </size>
// (names case-insensitive, the value optionally in quotes). A tag that is
// unknown, malformed or closes nothing open stays as literal text.
std::vector<StyledChar> Parse(const std::string& utf8, bool rich, const Color& baseColor, float baseSize);

}  // namespace RichText
}  // namespace Engine
