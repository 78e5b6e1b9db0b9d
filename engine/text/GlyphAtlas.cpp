// Glyph atlas: rasterise on first use, pack by shelves, double the bitmap when full.
#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Steps of about ten per cent: shrinking by at most that keeps stems sharp under linear filtering.
constexpr std::array<int, 28> kRasterSizes{8,  10, 12, 14, 16, 18, 20, 22, 24, 27,  30,  33,  36,  40,
                                           44, 48, 53, 58, 64, 70, 77, 85, 94, 104, 115, 128, 144, 160};
// Empty texels around every glyph so linear filtering never picks up a neighbour.
constexpr int kPadding = 1;
} // namespace

glm::vec2 AtlasGlyph::uvTopLeft(int atlasWidth, int atlasHeight) const {
    // Divides by the size passed in, so the result holds only for that size: x = 512 gives 0.5 in
    // a 1024 wide atlas and 0.25 once it is 2048 wide.
    return {static_cast<float>(x) / atlasWidth, static_cast<float>(y) / atlasHeight};
}

glm::vec2 AtlasGlyph::uvBottomRight(int atlasWidth, int atlasHeight) const {
    return {static_cast<float>(x + width) / atlasWidth, static_cast<float>(y + height) / atlasHeight};
}

std::size_t GlyphAtlas::KeyHash::operator()(const Key& k) const {
    // Shifting the size left by one leaves the lowest bit for the face: size 16 in bold gives 32 ^
    // 1 = 33 before the code point is mixed in.
    return (static_cast<std::size_t>(k.codepoint) * 1315423911u) ^
           (static_cast<std::size_t>(k.rasterSize) << 1) ^ static_cast<std::size_t>(k.face);
}

GlyphAtlas::GlyphAtlas(std::shared_ptr<const Font> regular, std::shared_ptr<const Font> bold)
    : GlyphAtlas(std::move(regular), std::move(bold), Settings{}) {}

// pixels_ and packer_ are built from width_ and height_, so those two must stay declared before
// them in the class. Each edge is at least 16 texels.
GlyphAtlas::GlyphAtlas(std::shared_ptr<const Font> regular, std::shared_ptr<const Font> bold,
                       Settings settings)
    : regular_(std::move(regular)), bold_(std::move(bold)), settings_(settings),
      width_(std::max(16, settings.width)), height_(std::max(16, settings.height)),
      pixels_(static_cast<std::size_t>(width_) * height_, 0), packer_(width_, height_) {}

const Font& GlyphAtlas::font(FontFace face) const { return fontFor(face); }

// Takes the first step not below the request: 13.2 gives 14, and 200 gives the top step, 160. The
// 0.01 absorbs rounding, so 14.005 still gives 14 rather than 16.
int GlyphAtlas::rasterSizeFor(float pixelSize) {
    for (int size : kRasterSizes)
        if (static_cast<float>(size) >= pixelSize - 0.01f) return size;
    return kRasterSizes.back();
}

const Font& GlyphAtlas::fontFor(char32_t codepoint, FontFace face) {
    const Font& own = fontFor(face);
    if (!fallback_ || own.hasGlyph(codepoint)) return own;
    // The choice of face does not depend on size, so size 0 stands for all of them.
    const Key key{codepoint, face, 0};
    auto it = fallbackFaces_.find(key);
    if (it == fallbackFaces_.end()) {
        std::shared_ptr<const Font> other = fallback_(codepoint, face);
        if (other && !other->hasGlyph(codepoint)) other = nullptr;
        // A null answer is stored too, so a character no face has is not looked up again. The map
        // also keeps the face alive for the raw pointer in AtlasGlyph::font.
        it = fallbackFaces_.emplace(key, std::move(other)).first;
    }
    return it->second ? *it->second : own;
}

const AtlasGlyph& GlyphAtlas::glyph(char32_t codepoint, FontFace face, float pixelSize) {
    // Done before the key is made, so without a bold face both styles share one entry.
    if (face == FontFace::Bold && !bold_) face = FontFace::Regular;
    const int rasterSize = rasterSizeFor(pixelSize);
    const Key key{codepoint, face, rasterSize};
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

    const Font& f = fontFor(codepoint, face);
    const int fontGlyph = f.drawnGlyph(codepoint);
    // Code points that share a font glyph (every missing one shares the fallback) share its texels.
    for (const auto& [otherKey, other] : glyphs_) {
        // A glyph index means something only within its own font, so the font is compared as well:
        // a fallback face may use the same index for another shape.
        if (otherKey.face == face && otherKey.rasterSize == rasterSize && other.fontGlyph == fontGlyph &&
            other.font == &f) {
            AtlasGlyph copy = other;
            // Worked out afresh for this code point: a real '?' and a missing character drawn as
            // '?' share texels, but only the second is missing.
            copy.missing = f.glyphIndex(codepoint) == 0;
            return glyphs_.emplace(key, copy).first->second;
        }
    }
    AtlasGlyph made = rasterise(f, fontGlyph, rasterSize);
    made.font = &f;
    made.missing = f.glyphIndex(codepoint) == 0;
    // References to unordered_map elements survive rehashing, and entries are not erased, so the
    // returned reference stays valid as more glyphs are added.
    return glyphs_.emplace(key, made).first->second;
}

void GlyphAtlas::preloadLatin1(FontFace face, float pixelSize) {
    // Skips 0x7F to 0x9F, which are control characters, leaving 191 code points.
    for (char32_t c = 0x20; c <= 0xFF; ++c)
        if (c < 0x7F || c >= 0xA0) glyph(c, face, pixelSize);
}

AtlasGlyph GlyphAtlas::rasterise(const Font& font, int fontGlyph, int rasterSize) {
    AtlasGlyph out;
    out.rasterSize = rasterSize;
    out.fontGlyph = fontGlyph;
    // Set before the early returns, so a space or a glyph that found no room still moves the pen.
    out.advance = font.advance(fontGlyph, static_cast<float>(rasterSize));
    GlyphBitmap bitmap = font.rasterize(fontGlyph, static_cast<float>(rasterSize));
    if (bitmap.width == 0 || bitmap.height == 0) return out;

    std::optional<PackedRect> place =
        packer_.insert(bitmap.width + 2 * kPadding, bitmap.height + 2 * kPadding);
    // One doubling may not be enough, so it grows and retries until the glyph fits or the edge
    // limit is reached.
    while (!place && grow())
        place = packer_.insert(bitmap.width + 2 * kPadding, bitmap.height + 2 * kPadding);
    if (!place) {
        if (!reportedFull_) Log::error("text: glyph atlas is full; new glyphs are drawn blank");
        reportedFull_ = true;
        return out;
    }
    // The packed place includes the padding: a 10 x 12 bitmap reserves 12 x 14 and starts one
    // texel in from its corner.
    out.x = place->x + kPadding;
    out.y = place->y + kPadding;
    out.width = bitmap.width;
    out.height = bitmap.height;
    out.bearingX = static_cast<float>(bitmap.bearingX);
    out.bearingY = static_cast<float>(bitmap.bearingY);
    // Copied row by row because the strides differ. width_ is read after any growth above, so it
    // matches the current pixels_.
    for (int row = 0; row < bitmap.height; ++row)
        std::memcpy(&pixels_[static_cast<std::size_t>(out.y + row) * width_ + out.x],
                    &bitmap.pixels[static_cast<std::size_t>(row) * bitmap.width], bitmap.width);
    markChanged(out.y, out.y + out.height);
    ++revision_;
    return out;
}

void GlyphAtlas::markChanged(int begin, int end) {
    // An empty span must be replaced, not merged, or its zero begin would pull the range up to row
    // 0. Later changes widen it: {10, 20} and {50, 60} become {10, 60}.
    if (changed_.empty()) {
        changed_ = {begin, end};
        return;
    }
    changed_.begin = std::min(changed_.begin, begin);
    changed_.end = std::max(changed_.end, end);
}

GlyphAtlas::RowSpan GlyphAtlas::takeChangedRows() { return std::exchange(changed_, RowSpan{}); }

bool GlyphAtlas::grow() {
    // The inner max keeps an atlas that started wider than maxEdge from shrinking. With the
    // defaults an edge goes 1024, 2048, 4096, and then grow() returns false.
    const int newWidth = std::min(width_ * 2, std::max(width_, settings_.maxEdge));
    const int newHeight = std::min(height_ * 2, std::max(height_, settings_.maxEdge));
    if (newWidth == width_ && newHeight == height_) return false;
    std::vector<std::uint8_t> larger(static_cast<std::size_t>(newWidth) * newHeight, 0);
    // Every row keeps its position, so the rectangles already stored in glyphs_ stay correct and
    // only their texture coordinates change.
    for (int row = 0; row < height_; ++row)
        std::memcpy(&larger[static_cast<std::size_t>(row) * newWidth],
                    &pixels_[static_cast<std::size_t>(row) * width_], width_);
    pixels_ = std::move(larger);
    width_ = newWidth;
    height_ = newHeight;
    // Without this the retry in rasterise() would still see the old bin as full.
    packer_.resize(width_, height_);
    markChanged(0, height_);
    ++revision_;
    Log::info("text: glyph atlas grown to " + std::to_string(width_) + "x" + std::to_string(height_));
    return true;
}

} // namespace engine
