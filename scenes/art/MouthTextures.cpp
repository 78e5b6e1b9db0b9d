// The tooth pictures: a soft enamel gradient and a tiling plaque texture, painted pixel by pixel.
#include "scenes/art/MouthArt.h"

#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace art {

namespace {

// Smooth value noise on a tiling lattice of `cells` per side.
class TilingNoise {
  public:
    // Draws one random value per lattice point, row by row, in an order fixed by the loop. `cells`
    // must be above zero, because value() takes remainders by it.
    TilingNoise(int cells, std::uint64_t seed)
        : cells_(cells), values_(static_cast<std::size_t>(cells * cells)) {
        engine::Random random(seed);
        for (float& v : values_) v = random.unit();
    }
    // Coordinates are in tiles, so 1.0 spans the whole lattice. The four lattice values around the
    // point are blended across x on both rows, then between the rows along y. With 8 cells, x =
    // 0.3 gives fx = 2.4: columns 2 and 3, with a fraction of 0.4 that smooth() eases to 0.352.
    float at(float x, float y) const {
        const float fx = x * static_cast<float>(cells_), fy = y * static_cast<float>(cells_);
        // floor, not a plain cast, keeps the fraction from 0 up to 1 for negative coordinates too;
        // a cast would round them toward zero.
        const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
        const float tx = smooth(fx - static_cast<float>(ix)), ty = smooth(fy - static_cast<float>(iy));
        const float a = value(ix, iy), b = value(ix + 1, iy), c = value(ix, iy + 1),
                    d = value(ix + 1, iy + 1);
        return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
    }

  private:
    // The slope is zero at t = 0 and t = 1, so neighbouring cells meet without a visible crease.
    static float smooth(float t) { return t * t * (3.0f - 2.0f * t); }
    float value(int x, int y) const {
        // The remainder of a negative number is negative in C++, hence the second step: with 8
        // cells, -1 becomes 7. Index 8 becomes 0, which is what joins the right edge of the tile
        // to its left.
        x = ((x % cells_) + cells_) % cells_;
        y = ((y % cells_) + cells_) % cells_;
        return values_[static_cast<std::size_t>(y * cells_ + x)];
    }
    int cells_;
    std::vector<float> values_;
};

// Replaces the pixel outright; a caller that wants blending must mix the colours first. Channels
// are clamped before rounding, so sums slightly above 1 or below 0 cannot wrap round in the byte.
void write(engine::TextureImage& image, int x, int y, glm::vec3 colour, float alpha = 1.0f) {
    std::uint8_t* p = image.pixel(x, y);
    const auto byte = [](float c) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
    };
    p[0] = byte(colour.r);
    p[1] = byte(colour.g);
    p[2] = byte(colour.b);
    p[3] = byte(alpha);
}

engine::TextureImage blank(int width, int height) {
    engine::TextureImage image;
    image.width = width;
    image.height = height;
    image.rgba.assign(static_cast<std::size_t>(width * height * 4), 255);
    return image;
}

} // namespace

engine::TextureImage MakeEnamelTexture() {
    engine::TextureImage image = blank(64, 128);
    const TilingNoise grain(8, 0xE7A3E1);
    const glm::vec3 root(0.95f, 0.87f, 0.72f);
    const glm::vec3 neck(0.99f, 0.96f, 0.88f);
    const glm::vec3 crown(1.0f, 1.0f, 0.985f);
    const glm::vec3 edge(0.90f, 0.95f, 1.0f); // the faintly translucent biting edge
    for (int y = 0; y < image.height; ++y) {
        // Rows run top to bottom; v = 1 (the crown tip) is the top row.
        const float v = 1.0f - (static_cast<float>(y) + 0.5f) / static_cast<float>(image.height);
        // Neighbouring spans share their end colour, so the ramp has no step at 0.35 or 0.8. For
        // example, v = 0.575 lies halfway from neck to crown.
        glm::vec3 c = v < 0.35f  ? glm::mix(root, neck, v / 0.35f)
                      : v < 0.8f ? glm::mix(neck, crown, (v - 0.35f) / 0.45f)
                                 : glm::mix(crown, edge, (v - 0.8f) / 0.2f);
        for (int x = 0; x < image.width; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(image.width);
            // Faint growth bands across the crown and a soft grain keep it from looking like plastic.
            const float bands = 0.012f * std::sin(v * 70.0f + 3.0f * grain.at(u, v));
            // Doubling the coordinates repeats the lattice twice per texture, which still tiles.
            // Subtracting 0.5 lets the grain darken as well as lighten.
            const float speck = 0.025f * (grain.at(u * 2.0f, v * 2.0f) - 0.5f);
            write(image, x, y, c + glm::vec3(bands + speck));
        }
    }
    image.linearFilter = true;
    image.repeat = true;
    return image;
}

engine::TextureImage MakeDirtTexture() {
    engine::TextureImage image = blank(128, 128);
    const TilingNoise blotches(6, 0xD1A7);
    const TilingNoise fine(24, 0x5EC5);
    const glm::vec3 plaque(0.72f, 0.60f, 0.30f);
    const glm::vec3 moss(0.50f, 0.58f, 0.24f);
    const glm::vec3 stain(0.40f, 0.27f, 0.13f);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(image.width);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(image.height);
            // Noise up to 0.35 stays pure plaque and from about 0.805 it is pure moss; 0.5 gives a
            // third of the way to moss.
            glm::vec3 c = glm::mix(plaque, moss, std::clamp((blotches.at(u, v) - 0.35f) * 2.2f, 0.0f, 1.0f));
            c *= 0.9f + 0.2f * fine.at(u, v);
            write(image, x, y, c);
        }
    }
    // Dark specks and a few lighter crumbs, each a small soft dot (wrapped so the texture tiles).
    engine::Random random(0xD127);
    // Each dot blends over the earlier ones, and all draws come from one generator, so adding,
    // removing or reordering a draw changes every dot after it. Only the stain branch draws a
    // shade.
    for (int k = 0; k < 140; ++k) {
        const float cx = random.unit() * 128.0f, cy = random.unit() * 128.0f;
        const float radius = 0.8f + random.unit() * 2.2f;
        const bool crumb = random.below(5) == 0;
        const glm::vec3 colour =
            crumb ? glm::vec3(0.85f, 0.80f, 0.55f) : stain * (0.8f + 0.3f * random.unit());
        // Coverage reaches zero half a pixel beyond the radius, so this square always contains the
        // whole dot: radius 2.2 ends at 2.7, and r is 4.
        const int r = static_cast<int>(std::ceil(radius)) + 1;
        for (int dy = -r; dy <= r; ++dy) {
            for (int dx = -r; dx <= r; ++dx) {
                const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
                // A one-pixel ramp centred on the rim: for radius 2, full cover at distance 1.5,
                // half at 2 and none at 2.5.
                const float cover = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
                if (cover <= 0.0f) continue;
                const int px = ((static_cast<int>(cx) + dx) % 128 + 128) % 128;
                const int py = ((static_cast<int>(cy) + dy) % 128 + 128) % 128;
                std::uint8_t* p = image.pixel(px, py);
                const glm::vec3 old(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f);
                write(image, px, py, glm::mix(old, colour, cover));
            }
        }
    }
    image.linearFilter = true;
    image.repeat = true;
    return image;
}

// The paintings are skipped only when both names are present; if either is missing, both are
// painted and put again.
void RegisterMouthTextures(engine::TextureLibrary& library) {
    if (library.contains("Tex_Enamel") && library.contains("Tex_Dirt")) return;
    library.put("Tex_Enamel", MakeEnamelTexture());
    library.put("Tex_Dirt", MakeDirtTexture());
}

} // namespace art
