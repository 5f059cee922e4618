/*
 * Turns a UTF-8 string into a flat list of characters that each carry their own style, colour and
 * size. Parse decodes the bytes first, then walks the code points once, holding counters for bold
 * and italic and stacks for colours and sizes. An accepted tag changes that state and yields no
 * character; other characters are pushed with the state of that moment. The value parsers return
 * false and leave their output untouched on bad input, which is how Parse learns that a tag has to
 * stay as text.
 */
#include "engine/render/RichText.h"

#include <cctype>
#include <cstdlib>

#include "engine/render/Font.h"

namespace Engine::RichText {

std::u32string DecodeUtf8(const std::string& utf8) {
    std::u32string out;
    // A code point or replacement character uses up at least one byte, so the byte count is an
    // upper bound.
    out.reserve(utf8.size());
    const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
    const size_t n = utf8.size();
    size_t i = 0;
    while (i < n) {
        unsigned char c = s[i];
        char32_t cp = 0;
        int extra = 0;
        // Smallest code point that needs this many bytes. It catches overlong forms: C0 AF gives
        // 0x2F, below 0x80, and is rejected.
        char32_t minimum = 0;
        if (c < 0x80) {
            out += c;
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F; extra = 1; minimum = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F; extra = 2; minimum = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07; extra = 3; minimum = 0x10000;
        } else {
            // A stray continuation byte or a lead byte of F8 and above uses up one byte only, so
            // decoding resumes at the very next one.
            out += U'\uFFFD';
            ++i;
            continue;
        }
        size_t j = i + 1;
        int got = 0;
        // Stops in front of the first byte that is no continuation, without consuming it: E2 82 41
        // gives one U+FFFD and then 'A'.
        while (got < extra && j < n && (s[j] & 0xC0) == 0x80) {
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
            cp = (cp << 6) | (s[j] & 0x3F);
            ++j;
            ++got;
        }
        if (got < extra || cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out += U'\uFFFD';  // the lead byte and the continuation bytes read so far
            i = j;
            continue;
        }
        out += cp;
        i = j;
    }
    return out;
}

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Lower(std::string s) {
    // The cast to unsigned char matters: std::tolower is undefined for negative values other than
    // EOF, which a plain char may hold.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Strips one pair of matching quotes. Mixed quotes, or a lone quote character, come back
// unchanged.
std::string Unquote(const std::string& v) {
    if (v.size() >= 2 && ((v.front() == '"' && v.back() == '"') || (v.front() == '\'' && v.back() == '\''))) {
        return v.substr(1, v.size() - 2);
    }
    return v;
}

bool ParseSize(const std::string& value, float& out) {
    if (value.empty()) return false;
    char* end = nullptr;
    // strtof stops at the first character it cannot use, so "24px" leaves "px" in end; end still
    // at the start means there was no number.
    float v = std::strtof(value.c_str(), &end);
    if (end == value.c_str()) return false;
    std::string rest(end);
    if (!rest.empty() && rest != "px") return false;
    // Written as !(v > 0) so that NaN, which strtof accepts as "nan", fails too; infinity fails
    // the upper limit.
    if (!(v > 0.0f) || v > 1000.0f) return false;
    out = v;
    return true;
}

// The empty result for non-ASCII input doubles as the "not a tag" signal in Parse, the same as for
// "<>".
std::string ToAscii(const std::u32string& s) {
    std::string out;
    out.reserve(s.size());
    for (char32_t c : s) {
        if (c >= 0x80) return {};  // tags are ASCII; anything else is text
        out += static_cast<char>(c);
    }
    return out;
}

}  // namespace

// Strips quotes itself, so Parse hands it the raw value, whereas a size has to be unquoted before
// ParseSize.
bool ParseColor(const std::string& valueIn, Color& out) {
    std::string value = Unquote(valueIn);
    if (!value.empty() && value[0] == '#') {
        std::string hex = value.substr(1);
        // Checking all digits up front keeps HexDigit's -1 out of the arithmetic below.
        for (char c : hex) {
            if (HexDigit(c) < 0) return false;
        }
        auto byteAt = [&](size_t i) { return static_cast<float>(HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1])) / 255.0f; };
        // Times 17 repeats the digit, so #RGB matches its long form: 8 becomes 136, which is 0x88,
        // and F becomes 255.
        auto nibbleAt = [&](size_t i) { return static_cast<float>(HexDigit(hex[i]) * 17) / 255.0f; };
        if (hex.size() == 6 || hex.size() == 8) {
            out = Color(byteAt(0), byteAt(2), byteAt(4), hex.size() == 8 ? byteAt(6) : 1.0f);
            return true;
        }
        if (hex.size() == 3 || hex.size() == 4) {
            out = Color(nibbleAt(0), nibbleAt(1), nibbleAt(2), hex.size() == 4 ? nibbleAt(3) : 1.0f);
            return true;
        }
        return false;
    }
    struct Named {
        const char* name;
        Color color;
    };
    // Names here must be lower case, because only the input is lowered before the comparison.
    static const Named kNames[] = {
        {"red", {1, 0, 0}},          {"white", {1, 1, 1}},         {"yellow", {1, 0.92f, 0.016f}},
        {"black", {0, 0, 0}},        {"blue", {0, 0, 1}},          {"green", {0, 0.5f, 0}},
        {"cyan", {0, 1, 1}},         {"aqua", {0, 1, 1}},          {"magenta", {1, 0, 1}},
        {"fuchsia", {1, 0, 1}},      {"grey", {0.5f, 0.5f, 0.5f}}, {"gray", {0.5f, 0.5f, 0.5f}},
        {"orange", {1, 0.647f, 0}},  {"purple", {0.5f, 0, 0.5f}},  {"brown", {0.647f, 0.165f, 0.165f}},
        {"lime", {0, 1, 0}},         {"navy", {0, 0, 0.5f}},       {"teal", {0, 0.5f, 0.5f}},
        {"olive", {0.5f, 0.5f, 0}},  {"maroon", {0.5f, 0, 0}},     {"silver", {0.75f, 0.75f, 0.75f}},
        {"lightblue", {0.678f, 0.847f, 0.902f}}, {"darkblue", {0, 0, 0.545f}},
    };
    std::string lower = Lower(value);
    for (const Named& n : kNames) {
        if (lower == n.name) {
            out = n.color;
            return true;
        }
    }
    return false;
}

std::vector<StyledChar> Parse(const std::string& utf8, bool rich, const Color& baseColor, float baseSize) {
    std::u32string text = DecodeUtf8(utf8);
    std::vector<StyledChar> out;
    out.reserve(text.size());
    // Counters rather than flags, so in "<b><b>x</b>y</b>" the y is still bold. The four states
    // are independent, so tags of different kinds may overlap without nesting.
    int bold = 0, italic = 0;
    std::vector<Color> colors;
    std::vector<float> sizes;
    auto push = [&](char32_t c) {
        StyledChar sc;
        sc.codepoint = c;
        sc.style = (bold > 0 ? FontBold : 0) | (italic > 0 ? FontItalic : 0);
        sc.color = colors.empty() ? baseColor : colors.back();
        sc.size = sizes.empty() ? baseSize : sizes.back();
        out.push_back(sc);
    };
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (!rich || c != U'<') {
            push(c);
            continue;
        }
        // A '<' with no '>' after it, or with another '<' coming first, is plain text: in "a < b
        // <i>c" only the second one opens a tag.
        size_t close = text.find(U'>', i + 1);
        size_t nextOpen = text.find(U'<', i + 1);
        if (close == std::u32string::npos || (nextOpen != std::u32string::npos && nextOpen < close)) {
            push(c);
            continue;
        }
        std::string tag = ToAscii(text.substr(i + 1, close - i - 1));
        bool handled = false;
        if (!tag.empty()) {
            bool closing = tag[0] == '/';
            std::string body = closing ? tag.substr(1) : tag;
            size_t eq = body.find('=');
            std::string name = Lower(eq == std::string::npos ? body : body.substr(0, eq));
            std::string value = eq == std::string::npos ? std::string() : body.substr(eq + 1);
            if (closing) {
                // A closing tag with a value, such as </color=red>, is not accepted and stays as
                // text.
                if (eq == std::string::npos) {
                    if (name == "b" && bold > 0) { --bold; handled = true; }
                    else if (name == "i" && italic > 0) { --italic; handled = true; }
                    else if (name == "color" && !colors.empty()) { colors.pop_back(); handled = true; }
                    else if (name == "size" && !sizes.empty()) { sizes.pop_back(); handled = true; }
                }
            } else if (eq == std::string::npos) {
                if (name == "b") { ++bold; handled = true; }
                else if (name == "i") { ++italic; handled = true; }
            } else if (name == "color") {
                Color col;
                // A value that does not parse pushes nothing, so only accepted opening tags add to
                // the stack.
                if (ParseColor(value, col)) { colors.push_back(col); handled = true; }
            } else if (name == "size") {
                float size = 0;
                if (ParseSize(Unquote(value), size)) { sizes.push_back(size); handled = true; }
            }
        }
        if (handled) {
            i = close;  // skip the tag
        } else {
            push(c);    // the '<' and the rest follow as text
        }
    }
    return out;
}

}  // namespace Engine::RichText
