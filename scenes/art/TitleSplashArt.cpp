// Paints the title splash background and the tooth hero.
#include "scenes/art/TitleSplashArt.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "scenes/art/Painter.h"
#include "scenes/art/ToothMark.h"

namespace art {

namespace {
// Sky blue to mint to peach, top to bottom.
std::vector<glm::vec4> titleSky() { return {rgb(0x6FD3FF), rgb(0xA8EEDB), rgb(0xFFE3B3), rgb(0xFFB5A7)}; }
} // namespace

engine::TextureImage PaintTitleBackground() {
    constexpr int w = 180, h = 320;
    Painter p(w, h);
    const std::vector<glm::vec4> sky = titleSky();
    p.fill([&](glm::vec2 q) { return gradient(sky, q.y / h); });
    // A warm glow behind the tooth.
    p.shape([](glm::vec2 q) { return circle(q, glm::vec2(90, 150), 40.0f); }, rgb(0xFFFFFF, 0.55f), 70.0f);
    // Bubbles, always the same ones.
    engine::Random random(7);
    for (int i = 0; i < 14; ++i) {
        const glm::vec2 at(static_cast<float>(random.below(w)), static_cast<float>(random.below(h)));
        const float r = 3.0f + static_cast<float>(random.below(9));
        p.shape([=](glm::vec2 q) { return circle(q, at, r); }, rgb(0xFFFFFF, 0.28f), 2.0f);
        p.shape([=](glm::vec2 q) { return circle(q, at + glm::vec2(-r * 0.35f, -r * 0.35f), r * 0.25f); },
                rgb(0xFFFFFF, 0.6f));
    }
    return p.finish();
}

engine::TextureImage PaintTitleTooth() {
    Painter p(kToothHeroSize, kToothHeroSize);
    PaintToothHero(p);
    return p.finish();
}

engine::TextureImage PaintGameIcon(int size) {
    const float design = static_cast<float>(kToothHeroSize);
    Painter p(size, size, static_cast<float>(size) / design);
    // The title's sky on a rounded square, its glow behind the hero, then the hero itself.
    const glm::vec2 mid(design / 2.0f);
    const std::vector<glm::vec4> sky = titleSky();
    p.shape([&](glm::vec2 q) { return roundedBox(q, mid, glm::vec2(150.0f), 64.0f); },
            [&](glm::vec2 q) { return gradient(sky, (q.y - 10.0f) / 300.0f); });
    p.shape(
        [&](glm::vec2 q) {
            return std::max(circle(q, mid, 60.0f), roundedBox(q, mid, glm::vec2(150.0f), 64.0f));
        },
        rgb(0xFFFFFF, 0.5f), 60.0f);
    PaintToothHero(p);
    return p.finish();
}

void PaintToothHero(Painter& p) {
    const glm::vec2 c(160, 150);
    const float toothSize = 220.0f;

    // Ground shadow, outline, then the body shaded from bright top left to a cool blue bottom right.
    p.shape([&](glm::vec2 q) { return ellipse(q, glm::vec2(160, 290), glm::vec2(85, 14)); },
            rgb(0x1D3557, 0.22f), 8.0f);
    p.shape([&](glm::vec2 q) { return toothShape(q, c, toothSize) - 7.0f; }, rgb(0x5AA9E6));
    p.shape([&](glm::vec2 q) { return toothShape(q, c, toothSize); },
            [&](glm::vec2 q) {
                const float t = ((q.x - c.x) + (q.y - c.y)) / 260.0f + 0.5f;
                return gradient({rgb(0xFFFFFF), rgb(0xF4FBFF), rgb(0xCDEBFA)}, t);
            });
    // Enamel shine.
    p.shape([&](glm::vec2 q) { return ellipse(q, c + glm::vec2(-52, -62), glm::vec2(16, 28)); },
            rgb(0xFFFFFF, 0.95f), 4.0f);

    // Eyes with highlights.
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec2 eye = c + glm::vec2(side * 36.0f, -28.0f);
        p.shape([&](glm::vec2 q) { return ellipse(q, eye, glm::vec2(13, 18)); }, rgb(0x2B2D42));
        p.shape([&](glm::vec2 q) { return circle(q, eye + glm::vec2(-4, -6), 5.0f); }, rgb(0xFFFFFF));
        p.shape([&](glm::vec2 q) { return circle(q, eye + glm::vec2(5, 6), 2.5f); }, rgb(0x8ECAE6));
        // Rosy cheeks.
        p.shape([&](glm::vec2 q) { return ellipse(q, c + glm::vec2(side * 64.0f, 4.0f), glm::vec2(16, 10)); },
                rgb(0xFF8FAB, 0.7f), 5.0f);
    }
    // The open smile: a dark mouth with a pink tongue, cut off flat at the top.
    const glm::vec2 mouth = c + glm::vec2(0, 14);
    auto mouthShape = [&](glm::vec2 q) {
        return std::max(ellipse(q, mouth, glm::vec2(34, 28)), mouth.y - q.y);
    };
    p.shape(mouthShape, rgb(0x7A1F3D));
    p.shape([&](glm::vec2 q) { return std::max(mouthShape(q), circle(q, mouth + glm::vec2(0, 30), 20.0f)); },
            rgb(0xFF6F91));

    // Sparkles round the hero.
    p.shape([](glm::vec2 q) { return sparkle(q, glm::vec2(262, 52), 26.0f); }, rgb(0xFFD23F));
    p.shape([](glm::vec2 q) { return sparkle(q, glm::vec2(52, 92), 16.0f); }, rgb(0xFFFFFF));
    p.shape([](glm::vec2 q) { return sparkle(q, glm::vec2(276, 214), 13.0f); }, rgb(0x80FFDB));
}

void EnsureTitleSplashArt(engine::TextureLibrary& library) {
    // Each name is checked separately, so a library holding one picture gets just the other
    // painted.
    if (!library.contains(kTitleBackgroundTexture))
        library.put(kTitleBackgroundTexture, PaintTitleBackground());
    if (!library.contains(kTitleToothTexture)) library.put(kTitleToothTexture, PaintTitleTooth());
}

} // namespace art
