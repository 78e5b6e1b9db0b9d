// One single-channel coverage texture that glyphs are rasterised into on first use, for the renderer to
// upload.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/text/Font.h"
#include "engine/text/FontFace.h"
#include "engine/text/ShelfPacker.h"

namespace engine {

// Where one glyph sits in the atlas and how to place it. Bearing and advance are in pixels at rasterSize;
// a layout at another size scales them (and the rectangle) by size / rasterSize.
struct AtlasGlyph {
    // Atlas rectangle in texels, row 0 at the top; empty for blank glyphs such as the space.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // From the pen on the baseline to the bitmap's top-left corner: right and up.
    float bearingX = 0.0f;
    float bearingY = 0.0f;
    float advance = 0.0f;
    int rasterSize = 0;
    int fontGlyph = 0;
    // The face the glyph was drawn from: the atlas's own, or a fallback face for a character it lacks.
    const Font* font = nullptr;
    // No face has the code point; this is the atlas's .notdef box or '?'.
    bool missing = false;

    // Texture coordinates of the rectangle's top-left and bottom-right corners (v = 0 at row 0).
    glm::vec2 uvTopLeft(int atlasWidth, int atlasHeight) const;
    glm::vec2 uvBottomRight(int atlasWidth, int atlasHeight) const;
};

class GlyphAtlas {
  public:
    struct Settings {
        int width = 1024;
        int height = 1024;
        // The bitmap doubles in both directions when full, up to this edge.
        int maxEdge = 4096;
    };

    // bold may be null: bold text then uses the regular face.
    GlyphAtlas(std::shared_ptr<const Font> regular, std::shared_ptr<const Font> bold);
    GlyphAtlas(std::shared_ptr<const Font> regular, std::shared_ptr<const Font> bold, Settings settings);

    int width() const { return width_; }
    int height() const { return height_; }
    // width() * height() bytes, rows top to bottom.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // Changes whenever pixels() or the size changes (a new glyph, a larger bitmap); never otherwise.
    std::uint64_t revision() const { return revision_; }
    std::size_t glyphCount() const { return glyphs_.size(); }
    // The rows written since the last call ([begin, end), empty when none), and forgets them: a renderer
    // that keeps a copy of the same size sends only these. A larger bitmap counts as every row.
    struct RowSpan {
        int begin = 0;
        int end = 0;
        bool empty() const { return end <= begin; }
    };
    RowSpan takeChangedRows();

    const Font& font(FontFace face) const;
    bool hasBoldFace() const { return bold_ != nullptr; }

    // Gives a face that has a code point the atlas's faces lack (null when none has it); asked once per
    // code point and face.
    using FallbackFaces = std::function<std::shared_ptr<const Font>(char32_t codepoint, FontFace face)>;
    void setFallback(FallbackFaces fallback) { fallback_ = std::move(fallback); }
    // The face that draws a code point: the atlas's own when it has it, else a fallback face that does,
    // else the atlas's own (its .notdef box).
    const Font& fontFor(char32_t codepoint, FontFace face);

    // Glyphs are drawn at a ladder of sizes about a tenth apart and shrunk to the size asked for, so the
    // atlas holds a few sizes rather than one per label yet stays crisp; sizes past the top are scaled up.
    static int rasterSizeFor(float pixelSize);

    // The glyph for a code point at a size, rasterised now if this is its first use. The reference stays
    // valid for the atlas's lifetime; its texel rectangle never moves, though uvs change when it grows.
    const AtlasGlyph& glyph(char32_t codepoint, FontFace face, float pixelSize);
    // Rasterises printable ASCII and Latin-1 at a size ahead of time, so a first frame does not hitch.
    void preloadLatin1(FontFace face, float pixelSize);

  private:
    struct Key {
        char32_t codepoint;
        FontFace face;
        int rasterSize;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };

    const Font& fontFor(FontFace face) const { return face == FontFace::Bold && bold_ ? *bold_ : *regular_; }
    AtlasGlyph rasterise(const Font& font, int fontGlyph, int rasterSize);
    bool grow();
    void markChanged(int begin, int end);

    std::shared_ptr<const Font> regular_;
    std::shared_ptr<const Font> bold_;
    FallbackFaces fallback_;
    // Per code point and face: the fallback face, or null when none has it.
    std::unordered_map<Key, std::shared_ptr<const Font>, KeyHash> fallbackFaces_;
    Settings settings_;
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
    ShelfPacker packer_;
    std::uint64_t revision_ = 1;
    RowSpan changed_;
    bool reportedFull_ = false;
    std::unordered_map<Key, AtlasGlyph, KeyHash> glyphs_;
};

} // namespace engine
