/*
 * Turns a UTF-8 string into glyph quads inside the element's rectangle. Populate and preferredSize
 * share the first steps: SizingFor picks a pixel size for the canvas scale, Decode yields code
 * points and Layout breaks them into lines measured in font pixels. Multiplying by the sizing's
 * unit brings those measures back to canvas units, and the element's frame then maps each quad to
 * the screen. Both methods work in one static scratch, so neither may run inside the other or on a
 * second thread.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/render/ScreenDrawList.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
constexpr char32_t kReplacement = 0xFFFD;

// UTF-8 to code points; malformed bytes become U+FFFD.
// Decodes UTF-8 `text` into `out` (emptied first).
void Decode(const std::string& text, std::u32string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size();) {
        auto byte = static_cast<unsigned char>(text[i]);
        // The leading bits tell how many continuation bytes follow: 110 means one, 1110 two, 11110
        // three. A stray continuation byte matches none of them and gives -1.
        int extra = byte < 0x80 ? 0 : (byte >> 5) == 0x6 ? 1 : (byte >> 4) == 0xE ? 2 : (byte >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte, 0x1F for one extra byte. For C3 A9
        // this gives 3, then (3 << 6) | 0x29 = 0xE9.
        char32_t cp = extra == 0 ? byte : byte & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            ok = ok && (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        out.push_back(ok ? cp : kReplacement);
        // A broken sequence consumes just its lead byte, so a good character right after it is
        // still decoded.
        i += ok ? static_cast<std::size_t>(extra) + 1 : 1;
    }
}

struct Line {
    std::size_t begin = 0, end = 0; // characters [begin, end)
    float width = 0.0f;             // font pixels
};

// Lays text out in font pixels at one pixel size.
class Layout {
public:
    Layout(Font& font, int pixelSize) : font_(font), size_(pixelSize) {}

    float Advance(const std::u32string& s, std::size_t i, std::size_t lineBegin) {
        // The first character of a line gets no kerning, so a character's advance depends on where
        // its line begins.
        float kerning = i > lineBegin ? font_.Kerning(s[i - 1], s[i], size_) : 0.0f;
        return font_.GetGlyph(s[i], size_).advance + kerning;
    }

    float Measure(const std::u32string& s, std::size_t begin, std::size_t end) {
        float w = 0.0f;
        for (std::size_t i = begin; i < end; ++i) w += Advance(s, i, begin);
        return w;
    }

    /// Lines broken at newlines and, when maxWidth is finite, at the last
    /// space that keeps a line inside it (or mid-word for a word too long),
    /// into `lines` (emptied first).
    void Break(const std::u32string& s, float maxWidth, std::vector<Line>& lines) {
        lines.clear();
        std::size_t begin = 0, lastSpace = std::u32string::npos;
        float width = 0.0f;
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (s[i] == U'\n') {
                lines.push_back({begin, i, width});
                begin = i + 1;
                width = 0.0f;
                lastSpace = std::u32string::npos;
                continue;
            }
            float advance = Advance(s, i, begin);
            // Spaces may run past the edge without causing a break, and i > begin keeps at least
            // one character on each line, so even a zero width makes progress.
            if (width + advance > maxWidth && i > begin && s[i] != U' ') {
                // With advances of 10 and maxWidth 40, "ab cd" overflows at 'd': the line ends at
                // the space with width 20, and the next begins at 'c'. The space itself belongs to
                // neither line.
                std::size_t end = lastSpace != std::u32string::npos ? lastSpace : i;
                lines.push_back({begin, end, Measure(s, begin, end)});
                begin = lastSpace != std::u32string::npos ? lastSpace + 1 : i;
                lastSpace = std::u32string::npos;
                // The characters carried over are measured afresh, because the new line start
                // drops the kerning of its first character.
                width = Measure(s, begin, i);
                advance = Advance(s, i, begin);
            }
            if (s[i] == U' ') lastSpace = i;
            width += advance;
        }
        // The last line is added even when empty, so a trailing newline counts as a line.
        lines.push_back({begin, s.size(), width});
    }

private:
    Font& font_;
    int size_;
};

float AlignColumn(TextAnchor a) {
    // Relies on the anchors being numbered row by row, three to a row: value 7 gives column 1,
    // hence 0.5, and row 2.
    int column = static_cast<int>(a) % 3;
    return column * 0.5f;
}

int Row(TextAnchor a) { return static_cast<int>(a) / 3; } // 0 upper, 1 middle, 2 lower

// The characters and lines of the text being laid out, kept between calls
// (interface drawing runs on the main thread only), so drawing a text every
// frame allocates nothing once they are big enough.
struct Scratch {
    std::u32string chars;
    std::vector<Line> lines;
};
Scratch& LayoutScratch() {
    static Scratch scratch;
    return scratch;
}

// Glyphs are rasterised at the size they cover on screen.
struct Sizing {
    int pixels;  // font pixel size
    float unit;  // canvas units per font pixel
};

Sizing SizingFor(int fontSize, RectTransform& rect) {
    Canvas* canvas = rect.canvas();
    float scale = canvas ? canvas->currentScaleFactor() : 1.0f;
    int size = std::clamp(fontSize, 1, 500);
    int pixels = std::clamp(static_cast<int>(std::lround(size * scale)), 1, Font::kMaxPixelSize);
    // Dividing by the rounded and clamped pixel size keeps the text at its requested size in
    // canvas units. Size 14 at scale 1.3 is rasterised at 18 pixels, each worth 14 / 18 units.
    return {pixels, static_cast<float>(size) / static_cast<float>(pixels)};
}
} // namespace

void Text::Populate(ScreenDrawList& list, float alpha) {
    Font& f = font ? *font : *Font::Default();
    if (!f.valid() || text.empty()) return;
    RectTransform::ScreenFrame frame = rectTransform().screenFrame();
    const Rect& r = frame.rect;
    auto [pixels, unit] = SizingFor(fontSize, rectTransform());

    auto& [chars, lines] = LayoutScratch();
    Decode(text, chars);
    Layout layout(f, pixels);
    // Converted to font pixels, the unit Break measures in.
    float maxWidth = horizontalOverflow == HorizontalWrapMode::Wrap ? r.width / unit : std::numeric_limits<float>::infinity();
    layout.Break(chars, maxWidth, lines);
    float lineHeight = f.lineHeight(pixels) * lineSpacing * unit;
    if (verticalOverflow == VerticalWrapMode::Truncate && lineHeight > 0.0f) {
        // The small allowance keeps a line that rounding would otherwise lose: height 47.995 with
        // lines of 16 still fits three. A negative height fits none.
        auto fitting = static_cast<std::size_t>(std::max(0.0f, std::floor((r.height + 0.01f) / lineHeight)));
        if (lines.size() > fitting) lines.resize(fitting);
    }
    float total = static_cast<float>(lines.size()) * lineHeight;
    // Uses the lines left after truncation. For a rectangle from -50 to 50 and a total of 40, the
    // top is 50, 20 or -10 for upper, middle and lower.
    float top = Row(alignment) == 0 ? r.yMax() : Row(alignment) == 1 ? r.center().y + total * 0.5f : r.y + total;
    float ascent = f.ascender(pixels) * unit;
    Color drawn = drawnColor();
    drawn.a *= alpha;
    Texture2D* atlas = f.atlas(pixels);

    for (std::size_t n = 0; n < lines.size(); ++n) {
        const Line& line = lines[n];
        float baseline = top - ascent - static_cast<float>(n) * lineHeight;
        float pen = r.x + (r.width - line.width * unit) * AlignColumn(alignment);
        for (std::size_t i = line.begin; i < line.end; ++i) {
            // Must follow the same kerning rule as Layout::Advance, or centred and right-aligned
            // lines would drift from their measured width.
            float kerning = i > line.begin ? f.Kerning(chars[i - 1], chars[i], pixels) : 0.0f;
            pen += kerning * unit;
            Glyph g = f.GetGlyph(chars[i], pixels);
            // A glyph without an image, such as a space, draws nothing but still moves the pen.
            if (g.size.x > 0.0f && g.size.y > 0.0f) {
                Rect quad{pen + g.bearing.x * unit, baseline + (g.bearing.y - g.size.y) * unit, g.size.x * unit,
                          g.size.y * unit};
                ScreenQuad q;
                auto corners = frame.Corners(quad);
                std::copy(corners.begin(), corners.end(), q.corners);
                q.uv = g.uv;
                q.color = drawn;
                q.texture = atlas;
                q.material = material.get();
                list.Add(q);
            }
            pen += g.advance * unit;
        }
    }
    // Called once after the loop, when each glyph of the text has been requested, instead of once
    // per glyph.
    atlas->Apply();
}

// An infinite width leaves newlines as the sole breaks, so the result is the widest line by the
// line count. Empty text still measures one line high, although Populate draws nothing for it.
Vector2 Text::preferredSize() {
    Font& f = font ? *font : *Font::Default();
    if (!f.valid()) return {0, 0};
    auto [pixels, unit] = SizingFor(fontSize, rectTransform());
    auto& [chars, lines] = LayoutScratch();
    Decode(text, chars);
    Layout layout(f, pixels);
    layout.Break(chars, std::numeric_limits<float>::infinity(), lines);
    float width = 0.0f;
    for (const Line& line : lines) width = std::max(width, line.width);
    return {width * unit, static_cast<float>(lines.size()) * f.lineHeight(pixels) * lineSpacing * unit};
}

} // namespace engine
