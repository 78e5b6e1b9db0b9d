// Text layout: decode, break into lines (words first, characters when a word is wider than the box), place.
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Utf8.h"

namespace engine {

namespace {
// Slack for float sums, so text measured to exactly the box width still fits it.
constexpr float kFitTolerance = 0.01f;

// Used both to find where a line may wrap and to leave out spaces at a line's end. '\n' is not
// among them, because breakLines handles it separately.
bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0xA0; }
} // namespace

// Joins all runs into one array, so wrapping and kerning carry on across run borders: a word that
// changes colour halfway still wraps as one word. The run index is kept for looking up the colour
// in place().
std::vector<TextLayout::Character> TextLayout::characters(const std::vector<TextRun>& runs) {
    std::vector<Character> out;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const FontFace face = runs[r].bold ? FontFace::Bold : FontFace::Regular;
        for (char32_t c : utf8::decode(runs[r].text)) {
            // Other control characters have no glyph worth drawing; a tab is one space wide.
            if (c == U'\t') c = U' ';
            // '\n' stays because breakLines splits on it. '\r' is dropped, so "\r\n" counts as one
            // line break.
            if (c != U'\n' && (c < 0x20 || c == 0x7F)) continue;
            out.push_back({c, static_cast<int>(r), face});
        }
    }
    return out;
}

// Width of c plus its kerning against previous. Callers pass null for the first character of a
// line, which has nothing to kern against.
float TextLayout::advance(const Character& c, const Character* previous, float size) const {
    const Font& font = atlas_.fontFor(c.codepoint, c.face);
    const int glyph = font.drawnGlyph(c.codepoint);
    float a = font.advance(glyph, size);
    // Kerning pairs belong to one face: none across a fallback glyph.
    if (previous && previous->face == c.face && previous->codepoint != U'\n' &&
        &atlas_.fontFor(previous->codepoint, previous->face) == &font)
        a += font.kerning(font.drawnGlyph(previous->codepoint), glyph, size);
    return a;
}

// Adds the same kerned advances as the pen in breakLines. An empty range, or one of spaces only,
// gives 0.
float TextLayout::rangeWidth(const std::vector<Character>& chars, std::size_t begin, std::size_t end,
                             float size) const {
    // Trailing spaces hang past the edge: they neither count nor push a line to wrap.
    while (end > begin && isSpace(chars[end - 1].codepoint)) --end;
    float width = 0.0f;
    for (std::size_t i = begin; i < end; ++i)
        width += advance(chars[i], i > begin ? &chars[i - 1] : nullptr, size);
    return width;
}

// Greedy breaking: each pass of the outer loop fills one line from start, stored as the half-open
// range [begin, end). With characters 10 wide and maxWidth 30, "ab cd" reaches 30 after the space;
// 'c' would make 40, so the line ends at the space (index 2) and the next starts at index 3.
TextLayout::Lines TextLayout::breakLines(const std::vector<Character>& chars, float size,
                                         float maxWidth) const {
    Lines out;
    // An infinite, NaN, zero or negative width turns wrapping off, leaving '\n' as the only line
    // break.
    const bool wrap = std::isfinite(maxWidth) && maxWidth > 0.0f;
    std::size_t start = 0;
    auto finish = [&](std::size_t begin, std::size_t end) {
        const float w = rangeWidth(chars, begin, end, size);
        out.lines.push_back({begin, end, w});
        out.widest = std::max(out.widest, w);
    };
    // Empty text has no lines and so no height, whereas "\n" gives two empty lines.
    if (chars.empty()) return out;
    while (true) {
        float pen = 0.0f;
        std::size_t i = start;
        std::size_t breakAt = std::string::npos; // index of the last space that may end the line
        bool wrapped = false;
        for (; i < chars.size() && chars[i].codepoint != U'\n'; ++i) {
            const float a = advance(chars[i], i > start ? &chars[i - 1] : nullptr, size);
            if (isSpace(chars[i].codepoint)) {
                // A space never causes a wrap itself, even past the edge. Of several in a row the
                // last is remembered; the earlier ones stay at the end of the finished line, where
                // rangeWidth ignores them.
                breakAt = i;
            } else if (wrap && i > start && pen + a > maxWidth + kFitTolerance) {
                // The i > start test gives each line at least one character, so the loop advances
                // even when a single glyph is wider than the box.
                std::size_t next = i;
                if (breakAt != std::string::npos) {
                    finish(start, breakAt);
                    next = breakAt + 1;
                } else {
                    finish(start, i);
                    // Makes fitsAt reject this size, so best fit goes on shrinking until words
                    // stay whole.
                    out.brokeWord = true;
                }
                // The spaces where a line wrapped are not carried to the start of the next.
                while (next < chars.size() && isSpace(chars[next].codepoint)) ++next;
                start = next;
                wrapped = true;
                break;
            }
            pen += a;
        }
        if (wrapped) {
            if (start >= chars.size()) break;
            continue;
        }
        finish(start, i);
        if (i >= chars.size()) break;
        start = i + 1; // past the '\n'; a trailing one leaves an empty last line
        if (start >= chars.size()) {
            finish(start, start);
            break;
        }
    }
    return out;
}

// The first line takes ascent minus descent, and only the later ones add line spacing. With ascent
// 30, descent -10, line height 44 and spacing 1.5, three lines take 40 + 2 * 66 = 172. The regular
// face sets the height for bold text too.
float TextLayout::blockHeight(int lineCount, float size, float lineSpacing) const {
    if (lineCount == 0) return 0.0f;
    const FontMetrics m = fontFor(FontFace::Regular).metrics(size);
    return (m.ascent - m.descent) + (lineCount - 1) * m.lineHeight() * lineSpacing;
}

// Takes fontSize as given: bestFit and the 1 pixel minimum of place() are not applied, so layout
// may settle on another size.
glm::vec2 TextLayout::measureCharacters(const std::vector<Character>& chars, const TextSettings& settings,
                                        float maxWidth) const {
    const Lines lines = breakLines(chars, settings.fontSize,
                                   settings.wrap ? maxWidth : std::numeric_limits<float>::infinity());
    return {lines.widest,
            blockHeight(static_cast<int>(lines.lines.size()), settings.fontSize, settings.lineSpacing)};
}

glm::vec2 TextLayout::measure(std::string_view utf8, const TextSettings& settings, float maxWidth) const {
    return measure(std::vector<TextRun>{TextRun{std::string(utf8)}}, settings, maxWidth);
}

glm::vec2 TextLayout::measure(const std::vector<TextRun>& runs, const TextSettings& settings,
                              float maxWidth) const {
    return measureCharacters(characters(runs), settings, maxWidth);
}

LaidOutText TextLayout::layout(std::string_view utf8, glm::vec2 boxSize, const TextSettings& settings,
                               const glm::vec4& color) {
    return layout(std::vector<TextRun>{TextRun{std::string(utf8), color, false}}, boxSize, settings);
}

LaidOutText TextLayout::layout(const std::vector<TextRun>& runs, glm::vec2 boxSize,
                               const TextSettings& settings) {
    return place(characters(runs), runs, boxSize, settings);
}

// runs must be the ones chars was made from, since each character's run indexes into it. Text that
// does not fit is still placed in full, with fits set to false.
LaidOutText TextLayout::place(const std::vector<Character>& chars, const std::vector<TextRun>& runs,
                              glm::vec2 box, const TextSettings& settings) {
    const float wrapWidth = settings.wrap ? box.x : std::numeric_limits<float>::infinity();
    // Fills lines even when the answer is no, so the caller has a result to place either way.
    auto fitsAt = [&](float size, Lines& lines) {
        lines = breakLines(chars, size, wrapWidth);
        const float height = blockHeight(static_cast<int>(lines.lines.size()), size, settings.lineSpacing);
        return height <= box.y + kFitTolerance && lines.widest <= box.x + kFitTolerance && !lines.brokeWord;
    };

    float size = std::max(1.0f, settings.fontSize);
    Lines lines;
    bool fits = fitsAt(size, lines);
    if (!fits && settings.bestFit) {
        // Largest whole size that fits; if none does, the smallest allowed.
        int low = static_cast<int>(std::ceil(std::max(1.0f, std::min(settings.minFontSize, size))));
        int high = static_cast<int>(std::floor(size)) - 1;
        float best = static_cast<float>(low);
        Lines candidate;
        // Binary search, relying on smaller sizes fitting whenever a larger one does. From size 36
        // with minimum 10, and 24 the largest that fits, it tries 22, 29, 25, 23 and 24.
        while (low <= high) {
            const int mid = (low + high) / 2;
            if (fitsAt(static_cast<float>(mid), candidate)) {
                best = static_cast<float>(mid);
                low = mid + 1;
            } else {
                high = mid - 1;
            }
        }
        size = best;
        // Breaks the lines again because lines still holds those of the original size, and the
        // last size tried need not be the best.
        fits = fitsAt(size, lines);
    }

    LaidOutText out;
    out.fontSize = size;
    out.lineCount = static_cast<int>(lines.lines.size());
    out.fits = fits;
    const FontMetrics m = fontFor(FontFace::Regular).metrics(size);
    out.lineHeight = m.lineHeight() * settings.lineSpacing;
    const float height = blockHeight(out.lineCount, size, settings.lineSpacing);
    out.size = {lines.widest, height};

    // Height of the block's top edge above the box's bottom. For a box 100 high and a block of 40:
    // Top 100, Middle 70, Bottom 40.
    float blockTop = box.y;
    if (settings.vertical == VerticalAlign::Middle) blockTop = (box.y + height) * 0.5f;
    if (settings.vertical == VerticalAlign::Bottom) blockTop = height;
    out.firstBaseline = std::round(blockTop - m.ascent);

    // Glyphs first, uvs after: a glyph added late may have grown the atlas under the earlier ones.
    std::vector<const AtlasGlyph*> glyphs;
    for (std::size_t l = 0; l < lines.lines.size(); ++l) {
        const Line& line = lines.lines[l];
        float pen = 0.0f;
        if (settings.horizontal == HorizontalAlign::Center) pen = (box.x - line.width) * 0.5f;
        if (settings.horizontal == HorizontalAlign::Right) pen = box.x - line.width;
        pen = std::round(pen);
        const float baseline = out.firstBaseline - std::round(l * out.lineHeight);
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Character& c = chars[i];
            // The subtraction leaves only the kerning, which must move the pen before this glyph
            // is placed; the glyph's own advance follows after it.
            pen += i > line.begin ? advance(c, &chars[i - 1], size) - advance(c, nullptr, size) : 0.0f;
            const AtlasGlyph& g = atlas_.glyph(c.codepoint, c.face, size);
            if (g.width > 0 && g.height > 0) {
                // The bitmap may have been rasterised at another size: one made at 48 and drawn at
                // 36 is scaled by 0.75.
                const float scale = size / static_cast<float>(g.rasterSize);
                GlyphQuad q;
                // Only the quad is snapped to whole pixels. The pen keeps its fraction, so spacing
                // does not drift along the line.
                const float left = std::round(pen + g.bearingX * scale);
                const float top = baseline + std::round(g.bearingY * scale);
                q.rect.min = {left, top - g.height * scale};
                q.rect.max = {left + g.width * scale, top};
                q.color = runs[static_cast<std::size_t>(c.run)].color;
                q.face = c.face;
                q.codepoint = c.codepoint;
                q.line = static_cast<int>(l);
                out.quads.push_back(q);
                // Kept in step with quads, index for index. The pointers must stay valid while
                // later glyph() calls add to the atlas.
                glyphs.push_back(&g);
            }
            // Also runs for glyphs without a bitmap, such as spaces, which get no quad but still
            // take up width.
            pen += advance(c, nullptr, size);
        }
    }
    out.atlasWidth = atlas_.width();
    out.atlasHeight = atlas_.height();
    for (std::size_t i = 0; i < out.quads.size(); ++i) {
        out.quads[i].uvTopLeft = glyphs[i]->uvTopLeft(out.atlasWidth, out.atlasHeight);
        out.quads[i].uvBottomRight = glyphs[i]->uvBottomRight(out.atlasWidth, out.atlasHeight);
    }
    return out;
}

} // namespace engine
