#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Font.h"
#include "engine/render/GlyphAtlasPage.h"
#include "engine/render/RichText.h"

namespace Engine {

namespace {

bool IsBreakingSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }

// One character placed on a line, in target pixels relative to the line start.
struct Item {
    int index;    // into the styled characters
    int x;        // pen position after kerning
    int advance;
    int px;       // raster pixel size
};

struct Line {
    std::vector<Item> items;
    int width = 0;  // right edge of the last non-blank item's advance
};

// What a size probe of best fit may stop at: a text known not to fit needs
// no more measuring. Line counts and widths only grow as characters are
// placed, so each bound below is met by the finished layout too.
struct StopWhen {
    int linesOver = 0;       // this many lines cannot fit (0: no limit)
    float widestOver = 0;    // a line wider than this cannot fit (0: no limit)
};

// Breaks and measures; no glyph is rasterised here.
class Breaker {
public:
    Breaker(Font& font, const std::vector<StyledChar>& chars, float scale, float baseSize, bool wrap, float maxWidthPx,
            StopWhen stop = {})
        : font_(font), chars_(chars), scale_(scale), baseSize_(baseSize), wrap_(wrap), maxWidth_(maxWidthPx), stop_(stop) {}

    // Whether Run stopped early because the text cannot fit (see StopWhen).
    bool Stopped() const { return stopped_; }

    int PixelSize(const StyledChar& c) const {
        float design = c.size > 0 ? c.size : baseSize_;
        int px = static_cast<int>(std::lround(design * scale_));
        return std::clamp(px, Font::kMinPixelSize, Font::kMaxPixelSize);
    }

    std::vector<Line> Run() {
        lines_.clear();
        lines_.emplace_back();
        breakAt_ = -1;
        stopped_ = false;
        for (int i = 0; i < static_cast<int>(chars_.size()); ++i) {
            char32_t cp = chars_[i].codepoint;
            if (cp == U'\n') {
                lines_.emplace_back();
                breakAt_ = -1;
            } else if (cp != U'\r' && (cp >= 0x20 || cp == U'\t')) {
                Place(i);
            }
            if (CannotFit()) {
                stopped_ = true;
                break;
            }
        }
        for (Line& l : lines_) Measure(l);
        return std::move(lines_);
    }

private:
    bool CannotFit() const {
        if (stop_.linesOver > 0 && static_cast<int>(lines_.size()) >= stop_.linesOver) return true;
        if (stop_.widestOver > 0) {
            const Line& l = lines_.back();
            for (auto it = l.items.rbegin(); it != l.items.rend(); ++it) {
                if (IsBreakingSpace(chars_[it->index].codepoint)) continue;
                if (static_cast<float>(it->x + it->advance) > stop_.widestOver) return true;
                break;  // the last non-blank item is checked each time one is placed
            }
        }
        return false;
    }

    void Measure(Line& l) const {
        l.width = 0;
        for (const Item& it : l.items) {
            if (!IsBreakingSpace(chars_[it.index].codepoint)) l.width = std::max(l.width, it.x + it.advance);
        }
    }

    int AdvanceOf(int i, int px) {
        const StyledChar& c = chars_[i];
        if (c.codepoint == U'\t') return 4 * font_.Advance(U' ', c.style, px);
        return font_.Advance(c.codepoint, c.style, px);
    }

    void Place(int i) {
        const StyledChar& c = chars_[i];
        const int px = PixelSize(c);
        const int advance = AdvanceOf(i, px);
        const bool blank = IsBreakingSpace(c.codepoint);
        for (;;) {
            Line& line = lines_.back();
            int pen = 0, kern = 0;
            if (!line.items.empty()) {
                const Item& prev = line.items.back();
                pen = prev.x + prev.advance;
                const StyledChar& pc = chars_[prev.index];
                if (pc.style == c.style && prev.px == px && !blank && !IsBreakingSpace(pc.codepoint)) {
                    kern = font_.Kerning(pc.codepoint, c.codepoint, c.style, px);
                }
            }
            int x = pen + kern;
            bool overflows = wrap_ && !blank && !line.items.empty() && static_cast<float>(x + advance) > maxWidth_ + 0.5f;
            if (!overflows) {
                line.items.push_back({i, x, advance, px});
                if (blank) breakAt_ = static_cast<int>(line.items.size());  // a new word may start after it
                return;
            }
            bool wordBefore = false;  // something other than leading blanks precedes the break
            for (int k = 0; k < breakAt_ && k < static_cast<int>(line.items.size()); ++k) {
                if (!IsBreakingSpace(chars_[line.items[k].index].codepoint)) wordBefore = true;
            }
            if (wordBefore && breakAt_ < static_cast<int>(line.items.size())) {
                // Move the word that began after the last space to a new line.
                std::vector<Item> tail(line.items.begin() + breakAt_, line.items.end());
                line.items.resize(static_cast<size_t>(breakAt_));
                while (!line.items.empty() && IsBreakingSpace(chars_[line.items.back().index].codepoint)) {
                    line.items.pop_back();
                }
                int shift = tail.front().x;
                for (Item& t : tail) t.x -= shift;
                lines_.emplace_back();
                lines_.back().items = std::move(tail);
            } else {
                // A word longer than the line: break it before this character.
                while (!line.items.empty() && IsBreakingSpace(chars_[line.items.back().index].codepoint)) {
                    line.items.pop_back();
                }
                lines_.emplace_back();
            }
            breakAt_ = -1;
        }
    }

    Font& font_;
    const std::vector<StyledChar>& chars_;
    float scale_, baseSize_;
    bool wrap_;
    float maxWidth_;
    StopWhen stop_;
    bool stopped_ = false;
    std::vector<Line> lines_;
    int breakAt_ = -1;  // item index just after the last space on the current line
};

struct LineBox {
    int ascent = 0, descent = 0, skip = 0;
    int top = 0;  // target pixels from the block top
};

struct Measured {
    std::vector<Line> lines;
    std::vector<LineBox> boxes;
    int width = 0, height = 0;  // target pixels
};

Measured MeasureAll(Font& font, const std::vector<StyledChar>& chars, const TextStyle& style, float baseSize,
                    float scale, float maxWidthPx, StopWhen stop = {}, bool* stopped = nullptr) {
    Measured m;
    Breaker breaker(font, chars, scale, baseSize, style.wrap, maxWidthPx, stop);
    m.lines = breaker.Run();
    if (stopped) *stopped = breaker.Stopped();
    if (breaker.Stopped()) return m;
    if (chars.empty()) {
        m.lines.clear();
        return m;
    }
    StyledChar base;
    base.size = baseSize;
    const int basePx = breaker.PixelSize(base);
    const Font::Metrics baseMetrics = font.GetMetrics(FontRegular, basePx);
    m.boxes.resize(m.lines.size());
    int top = 0;
    for (size_t li = 0; li < m.lines.size(); ++li) {
        LineBox& b = m.boxes[li];
        if (m.lines[li].items.empty()) {
            b.ascent = baseMetrics.ascent;
            b.descent = baseMetrics.descent;
            b.skip = baseMetrics.lineSkip;
        }
        for (const Item& it : m.lines[li].items) {
            Font::Metrics fm = font.GetMetrics(chars[it.index].style, it.px);
            b.ascent = std::max(b.ascent, fm.ascent);
            b.descent = std::max(b.descent, fm.descent);
            b.skip = std::max(b.skip, fm.lineSkip);
        }
        b.top = top;
        m.width = std::max(m.width, m.lines[li].width);
        if (li + 1 < m.lines.size()) {
            top += static_cast<int>(std::lround(static_cast<float>(b.skip) * style.lineSpacing));
        } else {
            m.height = top + b.ascent + b.descent;
        }
    }
    return m;
}

// The limits past which a text at baseSize cannot fit maxWidthPx x
// maxHeightPx (see StopWhen). Lines of one pixel size are at least the
// smallest line distance of the styles in the text apart, and the last one
// at least the smallest ascent + descent tall.
StopWhen ProbeLimits(Font& font, const std::vector<StyledChar>& chars, const TextStyle& style, float baseSize,
                     float scale, float maxWidthPx, float maxHeightPx) {
    StopWhen stop;
    if (!style.wrap) stop.widestOver = maxWidthPx + 0.5f;
    if (!(style.lineSpacing > 0.0f)) return stop;
    bool styles[4] = {true, false, false, false};  // empty lines take the regular style's metrics
    for (const StyledChar& c : chars) {
        if (c.size > 0) return stop;  // rich <size> runs: lines of mixed sizes
        styles[c.style & 3] = true;
    }
    const int px = std::clamp(static_cast<int>(std::lround(baseSize * scale)), Font::kMinPixelSize, Font::kMaxPixelSize);
    int minSkip = 0, minTall = 0;
    bool first = true;
    for (int st = 0; st < 4; ++st) {
        if (!styles[st]) continue;
        const Font::Metrics fm = font.GetMetrics(st, px);
        minSkip = first ? fm.lineSkip : std::min(minSkip, fm.lineSkip);
        minTall = first ? fm.ascent + fm.descent : std::min(minTall, fm.ascent + fm.descent);
        first = false;
    }
    const long step = std::lround(static_cast<float>(minSkip) * style.lineSpacing);
    if (step <= 0) return stop;
    // N lines are at least (N - 1) * step + minTall tall.
    const double room = static_cast<double>(maxHeightPx + 0.5f) - minTall;
    stop.linesOver = room < 0 ? 1 : static_cast<int>(std::min(std::floor(room / static_cast<double>(step)) + 2.0, 1e9));
    return stop;
}

}  // namespace

TextLayout LayoutText(Font& font, const std::string& utf8, const TextStyle& style, Vec2 rectSize, float rasterScale) {
    TextLayout out;
    const float scale = rasterScale > 0 ? rasterScale : 1.0f;
    out.rasterScale = scale;
    out.rectSize = rectSize;
    // Base-size characters carry size 0 so best fit can change the base alone.
    const std::vector<StyledChar> chars = RichText::Parse(utf8, style.richText, style.color, 0.0f);
    const float maxWidthPx = std::max(rectSize.x, 0.0f) * scale;
    const float maxHeightPx = std::max(rectSize.y, 0.0f) * scale;

    float baseSize = std::max(style.fontSize, 1.0f);
    Measured m;
    if (style.bestFit) {
        int lo = std::max(1, static_cast<int>(std::ceil(std::min(style.minSize, style.maxSize))));
        int hi = std::max(lo, static_cast<int>(std::floor(std::max(style.minSize, style.maxSize))));
        // Measures one size; a probe stops as soon as the text is known not
        // to fit. A measurement that fits is kept for the size chosen.
        int measuredSize = -1;
        auto fits = [&](int size) {
            bool stopped = false;
            Measured mm = MeasureAll(font, chars, style, static_cast<float>(size), scale, maxWidthPx,
                                     ProbeLimits(font, chars, style, static_cast<float>(size), scale, maxWidthPx, maxHeightPx),
                                     &stopped);
            if (stopped || static_cast<float>(mm.height) > maxHeightPx + 0.5f ||
                (!style.wrap && static_cast<float>(mm.width) > maxWidthPx + 0.5f))
                return false;
            m = std::move(mm);
            measuredSize = size;
            return true;
        };
        // Largest fitting size; the smallest one when none fits. Most texts
        // fit at their largest size, so that one is tried first: one probe
        // instead of a search.
        int best = lo;
        if (fits(hi)) {
            best = hi;
        } else {
            --hi;
            while (lo <= hi) {
                int mid = (lo + hi) / 2;
                if (fits(mid)) {
                    best = mid;
                    lo = mid + 1;
                } else {
                    hi = mid - 1;
                }
            }
        }
        baseSize = static_cast<float>(best);
        // Fitting sizes are found in rising order, so the last one measured
        // is the one chosen; when none fits the smallest is measured now.
        if (measuredSize != best) m = MeasureAll(font, chars, style, baseSize, scale, maxWidthPx);
    } else {
        m = MeasureAll(font, chars, style, baseSize, scale, maxWidthPx);
    }
    out.fontSizeUsed = baseSize;
    out.lineCount = static_cast<int>(m.lines.size());
    out.preferredWidth = static_cast<float>(m.width) / scale;
    out.preferredHeight = static_cast<float>(m.height) / scale;
    if (m.lines.empty()) return out;

    const int anchor = static_cast<int>(style.alignment);
    const int column = anchor % 3, row = anchor / 3;
    int blockY = 0;
    if (row == 1) blockY = static_cast<int>(std::floor((maxHeightPx - static_cast<float>(m.height)) * 0.5f));
    else if (row == 2) blockY = static_cast<int>(std::floor(maxHeightPx - static_cast<float>(m.height)));

    size_t glyphCount = 0;
    for (const Line& l : m.lines) glyphCount += l.items.size();
    out.glyphs.reserve(glyphCount);
    const float inv = 1.0f / scale;
    for (size_t li = 0; li < m.lines.size(); ++li) {
        const Line& line = m.lines[li];
        const LineBox& box = m.boxes[li];
        int lineX = 0;
        if (column == 1) lineX = static_cast<int>(std::floor((maxWidthPx - static_cast<float>(line.width)) * 0.5f));
        else if (column == 2) lineX = static_cast<int>(std::floor(maxWidthPx - static_cast<float>(line.width)));
        const int baseline = blockY + box.top + box.ascent;
        for (const Item& it : line.items) {
            const StyledChar& c = chars[it.index];
            if (IsBreakingSpace(c.codepoint)) continue;
            const Font::Glyph& g = font.GetGlyph(c.codepoint, c.style, it.px);
            if (g.width <= 0 || g.page < 0) continue;
            const int faceTop = baseline - font.GetMetrics(c.style, it.px).ascent;
            LayoutGlyph lg;
            lg.position = Vec2(static_cast<float>(lineX + it.x + g.left) * inv, static_cast<float>(faceTop + g.top) * inv);
            lg.size = Vec2(static_cast<float>(g.width) * inv, static_cast<float>(g.height) * inv);
            lg.uvMin = g.uvMin;
            lg.uvMax = g.uvMax;
            lg.color = c.color;
            lg.page = g.page;
            lg.line = static_cast<int>(li);
            lg.codepoint = c.codepoint;
            out.glyphs.push_back(lg);
        }
    }
    out.pages = font.Pages();
    return out;
}

}  // namespace Engine
