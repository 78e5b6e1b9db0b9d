// The painter's compositing and its shape distances.
#include "scenes/art/Painter.h"

#include <algorithm>
#include <cmath>

namespace art {

// Pixels start fully clear and are stored row by row from the top. Widening to size_t before
// multiplying keeps the count from overflowing int.
Painter::Painter(int width, int height, float scale)
    : width_(width), height_(height), scale_(scale),
      pixels_(static_cast<size_t>(width) * height, glm::vec4(0.0f)) {}

// Source-over blending for straight alpha: both colours are weighted by their alpha, then divided
// by the combined alpha. Over a clear pixel the result is the paint's own colour; at half alpha
// over an opaque pixel it is an even mix. The coordinates are not checked, so callers must stay
// inside the picture.
void Painter::over(int x, int y, glm::vec4 colour, float coverage) {
    const float a = std::clamp(colour.a * coverage, 0.0f, 1.0f);
    // Also guards the division below: past this point outA is at least a, hence above zero.
    if (a <= 0.0f) return;
    glm::vec4& d = pixels_[static_cast<size_t>(y) * width_ + x];
    const float outA = a + d.a * (1.0f - a);
    const glm::vec3 rgb = (glm::vec3(colour) * a + glm::vec3(d) * d.a * (1.0f - a)) / outA;
    d = glm::vec4(rgb, outA);
}

void Painter::fill(const Paint& paint) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) over(x, y, paint(glm::vec2(x + 0.5f, y + 0.5f) / scale_), 1.0f);
}

// Evaluates the distance at each pixel centre in design units and turns it into coverage. Softness
// up to 1 means an edge of one pixel at any scale; above that it is in design units, so softness 4
// at scale 2 gives an edge 8 pixels wide.
void Painter::shape(const Distance& distance, const Paint& paint, float softness) {
    const float edge = softness <= 1.0f ? 1.0f : std::max(softness * scale_, 1.0f);
    // Tiles whose centre lies well outside the shape are skipped; the margin covers the shapes whose
    // distance is only an estimate.
    constexpr int kTile = 8;
    // Within a tile no pixel centre is more than about 5 pixels from the tile's centre, and
    // coverage ends at half the edge width, so 16 pixels plus the edge leaves room for inexact
    // distances. Enlarging kTile widens the margin with it.
    const float skipBeyond = 2.0f * kTile + edge;
    for (int ty = 0; ty < height_; ty += kTile)
        for (int tx = 0; tx < width_; tx += kTile) {
            if (distance(glm::vec2(tx + kTile * 0.5f, ty + kTile * 0.5f) / scale_) * scale_ > skipBeyond)
                continue;
            for (int y = ty; y < std::min(ty + kTile, height_); ++y)
                for (int x = tx; x < std::min(tx + kTile, width_); ++x) {
                    const glm::vec2 p = glm::vec2(x + 0.5f, y + 0.5f) / scale_;
                    // The edge straddles the outline: coverage is one half at distance 0, full at
                    // half an edge width inside and zero at half an edge width outside.
                    const float coverage = std::clamp(0.5f - distance(p) * scale_ / edge, 0.0f, 1.0f);
                    if (coverage > 0.0f) over(x, y, paint(p), coverage);
                }
        }
}

void Painter::shape(const Distance& distance, glm::vec4 colour, float softness) {
    shape(
        distance, [colour](glm::vec2) { return colour; }, softness);
}

engine::TextureImage Painter::finish() const {
    engine::TextureImage image;
    image.width = width_;
    image.height = height_;
    image.rgba.resize(static_cast<size_t>(width_) * height_ * 4);
    auto at = [&](int x, int y) -> const glm::vec4& { return pixels_[static_cast<size_t>(y) * width_ + x]; };
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            glm::vec4 c = at(x, y);
            // Neighbours are read from pixels_, not from the output, so borrowed colour reaches
            // one pixel out and does not spread further.
            if (c.a <= 0.0f) {
                // Borrow the colour of a painted neighbour, keeping the pixel clear.
                for (int dy = -1; dy <= 1 && c.a <= 0.0f; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_ || at(nx, ny).a <= 0.0f)
                            continue;
                        c = glm::vec4(glm::vec3(at(nx, ny)), 0.0f);
                        break;
                    }
            }
            std::uint8_t* out = image.pixel(x, y);
            for (int i = 0; i < 4; ++i)
                out[i] = static_cast<std::uint8_t>(std::lround(std::clamp(c[i], 0.0f, 1.0f) * 255.0f));
        }
    return image;
}

float circle(glm::vec2 p, glm::vec2 centre, float radius) { return glm::length(p - centre) - radius; }

float ellipse(glm::vec2 p, glm::vec2 centre, glm::vec2 radii) {
    // The usual first-order estimate: exact on the axes, close enough elsewhere for soft edges.
    const glm::vec2 d = p - centre;
    // k0 is 1 on the outline and k1 follows its gradient. With radii (4, 2) and a point 6 along x,
    // k0 = 1.5 and k1 = 0.375, giving the exact distance 2.
    const float k0 = glm::length(d / radii);
    const float k1 = glm::length(d / (radii * radii));
    // At the centre both lengths are zero and the division would be 0/0, so the depth to the
    // nearest side is returned instead.
    if (k1 < 1e-6f) return -std::min(radii.x, radii.y);
    return k0 * (k0 - 1.0f) / k1;
}

float roundedBox(glm::vec2 p, glm::vec2 centre, glm::vec2 halfSize, float cornerRadius) {
    // Folds the point into one quadrant and measures from the box shrunk by the corner radius.
    // Half size (10, 6), corner 2 and offset (12, 0) give q = (4, -4) and a distance of 4 - 2 = 2.
    // Inside the shrunk box the length is zero and the min term supplies the negative depth.
    const glm::vec2 q = glm::abs(p - centre) - halfSize + glm::vec2(cornerRadius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - cornerRadius;
}

float capsule(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius) {
    const glm::vec2 pa = p - a, ba = b - a;
    // h is the nearest spot on the segment, clamped to its ends. The floor on the divisor lets a
    // and b coincide, which gives a plain circle.
    const float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-6f), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - radius;
}

float arc(glm::vec2 p, glm::vec2 centre, float radius, float fromAngle, float toAngle, float thickness) {
    const glm::vec2 d = p - centre;
    // atan2 returns -pi to pi, so the loops shift the angle to within one turn after fromAngle.
    // For a sweep from 3 to 4, a point at -2.5 becomes about 3.78 and counts as inside. toAngle
    // must not be below fromAngle, or only the two end dots remain.
    float angle = std::atan2(d.y, d.x);
    const float twoPi = 6.28318530718f;
    while (angle < fromAngle) angle += twoPi;
    while (angle > fromAngle + twoPi) angle -= twoPi;
    if (angle <= toAngle) return std::abs(glm::length(d) - radius) - thickness * 0.5f;
    // Outside the sweep: distance to the nearer round end.
    const glm::vec2 a = centre + radius * glm::vec2(std::cos(fromAngle), std::sin(fromAngle));
    const glm::vec2 b = centre + radius * glm::vec2(std::cos(toAngle), std::sin(toAngle));
    return std::min(glm::length(p - a), glm::length(p - b)) - thickness * 0.5f;
}

float sparkle(glm::vec2 p, glm::vec2 centre, float size) {
    // Two thin diamonds crossed: |x|^0.5 + |y|^0.5 gives the pinched star.
    const glm::vec2 q = glm::abs(p - centre) / size;
    // Zero at the tips, `size` from the centre along each axis, and on the diagonals at only a
    // quarter of `size` in x and y. The scaled result is an estimate, not a true distance.
    const float star = std::sqrt(q.x) + std::sqrt(q.y) - 1.0f;
    return star * size * 0.5f;
}

// k must be above zero. Where the distances differ by k or more this is the plain minimum; where
// they are equal it dips k/4 below them, so a = b = 2 with k = 4 gives 1.
float smoothUnion(float a, float b, float k) {
    const float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.0f, 1.0f);
    return glm::mix(b, a, h) - k * h * (1.0f - h);
}

glm::vec4 rgb(int hex, float alpha) {
    return {((hex >> 16) & 0xFF) / 255.0f, ((hex >> 8) & 0xFF) / 255.0f, (hex & 0xFF) / 255.0f, alpha};
}

glm::vec4 mix(glm::vec4 a, glm::vec4 b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

glm::vec4 gradient(const std::vector<glm::vec4>& stops, float t) {
    if (stops.empty()) return glm::vec4(0.0f);
    if (stops.size() == 1) return stops[0];
    const float x = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(stops.size() - 1);
    // The cap makes t = 1 use the last pair with a fraction of 1 instead of reading past the end.
    // With three stops, t = 0.75 gives x = 1.5, halfway from the second to the third. The early
    // returns above keep size() - 2 from wrapping below zero.
    const size_t i = std::min(static_cast<size_t>(x), stops.size() - 2);
    return mix(stops[i], stops[i + 1], x - static_cast<float>(i));
}

} // namespace art
