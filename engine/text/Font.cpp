// The only home of stb_truetype's implementation in the program.
#include "engine/text/Font.h"

#include <fstream>
#include <iterator>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace engine {

// Keeps a font file's bytes together with the stb_truetype state that points into them, so the
// bytes must stay unmoved and unchanged as long as the font lives. Loading from a file reads it
// whole and passes it to the memory loader, which checks it, initializes the state and picks the
// fallback glyph once. The measuring and drawing methods then only read that state, converting
// font units to pixels with one shared scale.
struct Font::Impl {
    std::vector<std::uint8_t> bytes;
    stbtt_fontinfo info{};
    int fallbackGlyph = 0;
};

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because destroying the unique_ptr needs the complete Impl.
Font::~Font() = default;

std::unique_ptr<Font> Font::loadFile(const std::filesystem::path& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open font file " + path.string();
        return nullptr;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string why;
    auto font = loadMemory(std::move(bytes), &why);
    // The memory loader knows no file name, so the path is added to its reason here.
    if (!font && error) *error = why + ": " + path.string();
    return font;
}

std::unique_ptr<Font> Font::loadMemory(std::vector<std::uint8_t> bytes, std::string* error) {
    auto impl = std::make_unique<Impl>();
    impl->bytes = std::move(bytes);
    // stb_truetype trusts the tables it is given, so refuse anything too short to hold a table directory.
    const int offset = impl->bytes.size() >= 12 ? stbtt_GetFontOffsetForIndex(impl->bytes.data(), 0) : -1;
    if (offset < 0 || !stbtt_InitFont(&impl->info, impl->bytes.data(), offset)) {
        if (error) *error = "not a TrueType font";
        return nullptr;
    }
    std::unique_ptr<Font> font(new Font(std::move(impl)));
    const int question = font->glyphIndex(U'?');
    // Glyph 0 stays the fallback if it has an outline, or if the font has no '?' either. Only a
    // blank glyph 0 is replaced by '?'.
    font->impl_->fallbackGlyph = !font->isEmpty(0) || question == 0 ? 0 : question;
    return font;
}

float Font::scaleFor(float pixelSize) const {
    // With 2048 units per em and a size of 16 the scale is 16/2048, so an advance of 1024 units
    // becomes 8 pixels.
    return stbtt_ScaleForMappingEmToPixels(&impl_->info, pixelSize);
}

FontMetrics Font::metrics(float pixelSize) const {
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&impl_->info, &ascent, &descent, &lineGap);
    const float s = scaleFor(pixelSize);
    return {ascent * s, descent * s, lineGap * s};
}

int Font::glyphIndex(char32_t codepoint) const {
    return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codepoint));
}

int Font::drawnGlyph(char32_t codepoint) const {
    const int glyph = glyphIndex(codepoint);
    return glyph != 0 ? glyph : impl_->fallbackGlyph;
}

bool Font::isEmpty(int glyph) const { return stbtt_IsGlyphEmpty(&impl_->info, glyph) != 0; }

float Font::advance(int glyph, float pixelSize) const {
    int advance = 0, leftBearing = 0;
    stbtt_GetGlyphHMetrics(&impl_->info, glyph, &advance, &leftBearing);
    return advance * scaleFor(pixelSize);
}

float Font::kerning(int left, int right, float pixelSize) const {
    return stbtt_GetGlyphKernAdvance(&impl_->info, left, right) * scaleFor(pixelSize);
}

GlyphBitmap Font::rasterize(int glyph, float pixelSize) const {
    GlyphBitmap out;
    // A space has no outline and gives a 0 by 0 bitmap; its advance still moves the pen.
    if (isEmpty(glyph)) return out;
    const float s = scaleFor(pixelSize);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&impl_->info, glyph, s, s, &x0, &y0, &x1, &y1);
    if (x1 <= x0 || y1 <= y0) return out;
    out.width = x1 - x0;
    out.height = y1 - y0;
    out.bearingX = x0;
    // stb_truetype's y grows downward. A box from (1, -12) to (9, 3) gives width 8, height 15,
    // bearingX 1 and bearingY 12.
    out.bearingY = -y0;
    out.pixels.assign(static_cast<std::size_t>(out.width) * out.height, 0);
    // The scale must be the one the box was computed with, or the glyph would not fit the buffer.
    // The rows are packed, so the stride equals the width.
    stbtt_MakeGlyphBitmap(&impl_->info, out.pixels.data(), out.width, out.height, out.width, s, s, glyph);
    return out;
}

} // namespace engine
