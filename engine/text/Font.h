// One TrueType face read with stb_truetype: metrics, advances and kerning at a pixel size, glyph bitmaps.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Vertical metrics in pixels at one size; y grows upward from the baseline, so descent is negative.
struct FontMetrics {
    float ascent = 0.0f;
    float descent = 0.0f;
    float lineGap = 0.0f;
    // Baseline to baseline.
    float lineHeight() const { return ascent - descent + lineGap; }
};

// A coverage bitmap of one glyph (one byte per pixel, rows top to bottom) and where it sits relative to the
// pen on the baseline: bearingX to the right, bearingY up to the bitmap's top row.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int bearingX = 0;
    int bearingY = 0;
    std::vector<std::uint8_t> pixels;
};

class Font {
  public:
    // Null, with the reason in *error, when the file cannot be read or is not a font.
    static std::unique_ptr<Font> loadFile(const std::filesystem::path& path, std::string* error = nullptr);
    static std::unique_ptr<Font> loadMemory(std::vector<std::uint8_t> bytes, std::string* error = nullptr);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Sizes are em sizes in pixels (the usual "font size"), not ascent-to-descent heights.
    float scaleFor(float pixelSize) const;
    FontMetrics metrics(float pixelSize) const;

    // The font's own index for a code point, 0 (.notdef) when the font lacks it.
    int glyphIndex(char32_t codepoint) const;
    bool hasGlyph(char32_t codepoint) const { return glyphIndex(codepoint) != 0; }
    // The glyph drawn for a code point: its own, else the .notdef box when the font draws one, else '?'.
    int drawnGlyph(char32_t codepoint) const;
    bool isEmpty(int glyph) const;

    float advance(int glyph, float pixelSize) const;
    // The adjustment to add between two glyphs (usually negative), from the kern or GPOS table.
    float kerning(int left, int right, float pixelSize) const;
    GlyphBitmap rasterize(int glyph, float pixelSize) const;

  private:
    struct Impl;
    explicit Font(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
