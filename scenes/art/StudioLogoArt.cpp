// Paints the studio badge and backdrop.
#include "scenes/art/StudioLogoArt.h"

#include <cmath>

#include "scenes/art/Painter.h"
#include "scenes/art/ToothMark.h"

namespace art {

namespace {
constexpr int kBadgeSize = 256;
}

engine::TextureImage PaintStudioBadge() {
    Painter p(kBadgeSize, kBadgeSize);
    const glm::vec2 c(kBadgeSize / 2.0f, kBadgeSize / 2.0f - 4.0f);
    const glm::vec2 half(106.0f, 106.0f);

    // A soft shadow under the badge.
    p.shape([&](glm::vec2 q) { return roundedBox(q, c + glm::vec2(0, 9), half, 50.0f); },
            rgb(0x1B1F3B, 0.28f), 14.0f);
    // The badge: teal at the top left through blue to violet at the bottom right.
    const std::vector<glm::vec4> stops{rgb(0x2EC4B6), rgb(0x3A86FF), rgb(0x8338EC)};
    p.shape([&](glm::vec2 q) { return roundedBox(q, c, half, 50.0f); },
            [&](glm::vec2 q) {
                const float t = ((q.x - c.x) + (q.y - c.y)) / (4.0f * half.x) + 0.5f;
                return gradient(stops, t);
            });
    // A white ring just inside the edge.
    p.shape([&](glm::vec2 q) { return std::abs(roundedBox(q, c, half - glm::vec2(12), 40.0f)) - 2.5f; },
            rgb(0xFFFFFF, 0.55f));
    // Gloss over the top half.
    p.shape([&](glm::vec2 q) { return ellipse(q, c + glm::vec2(-10, -62), glm::vec2(80, 34)); },
            rgb(0xFFFFFF, 0.16f), 10.0f);

    // The tooth mark, white with a pale blue base, and its smile.
    const glm::vec2 tooth = c + glm::vec2(0, 6);
    p.shape([&](glm::vec2 q) { return toothShape(q, tooth + glm::vec2(0, 5), 118.0f); }, rgb(0x240046, 0.25f),
            6.0f);
    p.shape([&](glm::vec2 q) { return toothShape(q, tooth, 118.0f); },
            [&](glm::vec2 q) { return mix(rgb(0xFFFFFF), rgb(0xD7F3FF), (q.y - tooth.y + 40.0f) / 100.0f); });
    p.shape([&](glm::vec2 q) { return arc(q, tooth + glm::vec2(0, -18), 26.0f, 0.45f, 2.7f, 8.0f); },
            rgb(0x3A86FF));
    p.shape([&](glm::vec2 q) { return ellipse(q, tooth + glm::vec2(-20, -30), glm::vec2(6, 8)); },
            rgb(0x240046));
    p.shape([&](glm::vec2 q) { return ellipse(q, tooth + glm::vec2(20, -30), glm::vec2(6, 8)); },
            rgb(0x240046));
    p.shape([&](glm::vec2 q) { return circle(q, tooth + glm::vec2(-34, -8), 8.0f); }, rgb(0xFF5D8F, 0.55f),
            3.0f);
    p.shape([&](glm::vec2 q) { return circle(q, tooth + glm::vec2(34, -8), 8.0f); }, rgb(0xFF5D8F, 0.55f),
            3.0f);

    // Sparkles: a big yellow one at the top right, a small pink one at the bottom left.
    p.shape([&](glm::vec2 q) { return sparkle(q, c + glm::vec2(66, -66), 24.0f); }, rgb(0xFFD23F));
    p.shape([&](glm::vec2 q) { return sparkle(q, c + glm::vec2(-70, 64), 13.0f); }, rgb(0xFFB3C6));
    p.shape([&](glm::vec2 q) { return circle(q, c + glm::vec2(74, 52), 5.0f); }, rgb(0xFFFFFF, 0.8f));
    return p.finish();
}

engine::TextureImage PaintStudioBackdrop() {
    Painter p(90, 160);
    const std::vector<glm::vec4> stops{rgb(0xFFF8EC), rgb(0xFDF1F6), rgb(0xE6FAF5)};
    p.fill([&](glm::vec2 q) { return gradient(stops, q.y / 160.0f); });
    // Pastel blobs in the corners, a pale glow behind the badge.
    p.shape([](glm::vec2 q) { return circle(q, glm::vec2(4, 10), 26.0f); }, rgb(0x8EE3D5, 0.9f), 34.0f);
    p.shape([](glm::vec2 q) { return circle(q, glm::vec2(88, 30), 18.0f); }, rgb(0xFFE27A, 0.9f), 30.0f);
    p.shape([](glm::vec2 q) { return circle(q, glm::vec2(84, 154), 28.0f); }, rgb(0xFFB3C6, 0.9f), 34.0f);
    p.shape([](glm::vec2 q) { return circle(q, glm::vec2(45, 70), 30.0f); }, rgb(0xFFFFFF, 0.7f), 40.0f);
    return p.finish();
}

void EnsureStudioLogoArt(engine::TextureLibrary& library) {
    if (!library.contains(kStudioBadgeTexture)) library.put(kStudioBadgeTexture, PaintStudioBadge());
    if (!library.contains(kStudioBackdropTexture)) library.put(kStudioBackdropTexture, PaintStudioBackdrop());
}

} // namespace art
