// The marker ring mesh, the four particle pictures and the tools' particle presets.
#include "scenes/art/ToolEffectsArt.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "scenes/art/Painter.h"

namespace art {

engine::Mesh CircleMarkerMesh(float outerRadius) {
    // Inner edge well inside the picture's clear middle, so the soft ring is all texture.
    constexpr int kSides = 40;
    const float inner = outerRadius * 0.45f;
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec2> uv;
    std::vector<std::uint32_t> triangles;
    // Two layers, front then back, so it shows whichever way it is seen.
    for (int face = 0; face < 2; ++face) {
        const float nz = face == 0 ? 1.0f : -1.0f;
        const auto base = static_cast<std::uint32_t>(positions.size());
        for (int s = 0; s <= kSides; ++s) {
            const float a = 6.28318530718f * static_cast<float>(s) / kSides;
            const glm::vec2 dir(std::cos(a), std::sin(a));
            for (float r : {inner, outerRadius}) {
                const glm::vec2 p = dir * r;
                positions.push_back({p, 0.0f});
                normals.push_back({0.0f, 0.0f, nz});
                uv.push_back(glm::vec2(0.5f) + p / (2.0f * outerRadius));
            }
        }
        for (int s = 0; s < kSides; ++s) {
            const std::uint32_t i0 = base + 2 * s, o0 = i0 + 1, i1 = i0 + 2, o1 = i0 + 3;
            // cross(b - a, c - a) along +z for the front layer.
            if (face == 0)
                triangles.insert(triangles.end(), {i0, o0, o1, i0, o1, i1});
            else
                triangles.insert(triangles.end(), {i0, o1, o0, i0, i1, o1});
        }
    }
    engine::Mesh mesh;
    mesh.name = "circle";
    // Both layers blend wherever it is seen from (the ring's brightness is that of the two together).
    mesh.twoSided = true;
    mesh.setData(std::move(positions), std::move(normals), std::move(uv), std::move(triangles));
    return mesh;
}

namespace {

constexpr int kSize = 64;
// The middle of the picture in pixels, (32, 32). PaintDropTexture uses literal pixel positions
// instead, so changing kSize alone would leave the drop off centre.
const glm::vec2 kCentre(kSize * 0.5f);

} // namespace

engine::TextureImage PaintCircleTexture() {
    // The three ring layers share the radius 24 and are painted widest first, so the narrow ones
    // land on top. Before softening, the halo covers radii 19 to 29, which leaves 3 pixels to the
    // border at 32.
    Painter p(kSize, kSize);
    // A wide faint halo, then the bright band, then a thin white core line for a crisp read.
    p.shape([](glm::vec2 q) { return std::abs(glm::length(q - kCentre) - 24.0f) - 5.0f; },
            rgb(0xBFF4FF, 0.45f), 8.0f);
    p.shape([](glm::vec2 q) { return std::abs(glm::length(q - kCentre) - 24.0f) - 2.5f; },
            rgb(0xE8FCFF, 0.9f), 3.0f);
    p.shape([](glm::vec2 q) { return std::abs(glm::length(q - kCentre) - 24.0f) - 0.8f; }, rgb(0xFFFFFF),
            1.5f);
    return p.finish();
}

engine::TextureImage PaintSparkleTexture() {
    Painter p(kSize, kSize);
    // The glow goes down first, then the star, then a white core, so the star's arms stay crisp
    // over the glow.
    p.shape([](glm::vec2 q) { return circle(q, kCentre, 6.0f); }, rgb(0xFFF2B0, 0.5f), 14.0f);
    p.shape([](glm::vec2 q) { return sparkle(q, kCentre, 30.0f); }, rgb(0xFFF7D6), 1.5f);
    p.shape([](glm::vec2 q) { return circle(q, kCentre, 3.0f); }, rgb(0xFFFFFF), 3.0f);
    return p.finish();
}

engine::TextureImage PaintDustTexture() {
    Painter p(kSize, kSize);
    // The larger, fainter disc is painted first and the smaller one over it, which makes the blob
    // densest in the middle.
    p.shape([](glm::vec2 q) { return circle(q, kCentre, 12.0f); }, rgb(0xF2EEE6, 0.8f), 24.0f);
    p.shape([](glm::vec2 q) { return circle(q, kCentre, 6.0f); }, rgb(0xFFFFFF, 0.7f), 10.0f);
    return p.finish();
}

engine::TextureImage PaintDropTexture() {
    Painter p(kSize, kSize);
    // A round belly low down drawn into a point at the top, shaded from the lower edge, with a glint.
    const auto drop = [](glm::vec2 q) {
        // The capsule ends at y = 34, inside the belly that spans y 24 to 56, and the smooth union
        // fills the corner between them into a neck. The narrow end reaches up to about y = 7.
        return smoothUnion(circle(q, {32.0f, 40.0f}, 16.0f), capsule(q, {32.0f, 10.0f}, {32.0f, 34.0f}, 3.0f),
                           12.0f);
    };
    // The shade follows the pixel's y: about 0.12 of the way to grey at the top, y = 7, and 0.93
    // at the belly's bottom, y = 56.
    p.shape(
        drop, [](glm::vec2 q) { return mix(rgb(0xFFFFFF), rgb(0xD9DEE8), q.y / 60.0f); }, 1.5f);
    p.shape([](glm::vec2 q) { return ellipse(q, {25.0f, 38.0f}, {3.5f, 6.0f}); }, rgb(0xFFFFFF), 2.0f);
    return p.finish();
}

void EnsureToolEffectTextures(engine::TextureLibrary& library) {
    // A picture is painted only when its name is missing, so repeated calls skip the painting and
    // a picture stored earlier under the same name is kept.
    if (!library.contains(kCircleTexture)) library.put(kCircleTexture, PaintCircleTexture());
    if (!library.contains(kSparkleTexture)) library.put(kSparkleTexture, PaintSparkleTexture());
    if (!library.contains(kDustTexture)) library.put(kDustTexture, PaintDustTexture());
    if (!library.contains(kDropTexture)) library.put(kDropTexture, PaintDropTexture());
}

engine::ParticleSettings DirtBitsParticles() {
    engine::ParticleSettings s;
    s.duration = 1.0f;
    // Rate times lifetime gives the steady number alive, here 30 * 0.6 = 18, well under the cap of
    // 60. Raise maxParticles along with either of them if that product nears the cap.
    s.emissionRate = 30.0f;
    s.startLifetime = 0.6f;
    s.startSpeed = 1.2f;
    s.startSize = 0.035f;
    s.startColor = rgb(0xB08A4A);
    s.gravity = 0.6f;
    s.shape = engine::ParticleShape::Cone;
    s.shapeRadius = 0.03f;
    s.coneAngle = 35.0f;
    s.maxParticles = 60;
    return s;
}

engine::ParticleSettings GrindDustParticles() {
    engine::ParticleSettings s;
    s.duration = 1.0f;
    // Twice the rate of the dirt bits with a shorter life: 60 * 0.5 = 30 alive against a cap of
    // 80. The lower gravity and wider cone let the dust hang and spread.
    s.emissionRate = 60.0f;
    s.startLifetime = 0.5f;
    s.startSpeed = 0.8f;
    s.startSize = 0.03f;
    s.startColor = rgb(0xFAF5E6, 0.85f);
    s.gravity = 0.15f;
    s.shape = engine::ParticleShape::Cone;
    s.shapeRadius = 0.02f;
    s.coneAngle = 50.0f;
    s.maxParticles = 80;
    return s;
}

engine::ParticleSettings PaintDropParticles(glm::vec4 colour) {
    engine::ParticleSettings s;
    s.duration = 1.0f;
    s.emissionRate = 18.0f;
    s.startLifetime = 0.7f;
    s.startSpeed = 0.6f;
    s.startSize = 0.04f;
    // The caller's colour is used as it is, alpha included, and tints a picture that is itself
    // white to pale grey.
    s.startColor = colour;
    s.gravity = 0.8f;
    s.shape = engine::ParticleShape::Cone;
    s.shapeRadius = 0.03f;
    s.coneAngle = 30.0f;
    s.maxParticles = 40;
    return s;
}

engine::ParticleSettings SparkleParticles() {
    engine::ParticleSettings s;
    s.duration = 2.0f;
    s.emissionRate = 12.0f;
    s.startLifetime = 0.8f;
    s.startSpeed = 0.3f;
    s.startSize = 0.07f;
    s.startColor = rgb(0xFFF3A0);
    // A sphere has no cone, so coneAngle is not set here, and neither is gravity.
    s.shape = engine::ParticleShape::Sphere;
    s.shapeRadius = 0.08f;
    s.maxParticles = 30;
    return s;
}

engine::ParticleSettings FillFoamParticles() {
    engine::ParticleSettings s;
    s.duration = 1.0f;
    // About 25 * 0.6 = 15 puffs are alive at a time, under the cap of 40.
    s.emissionRate = 25.0f;
    s.startLifetime = 0.6f;
    s.startSpeed = 0.35f;
    s.startSize = 0.05f;
    s.startColor = rgb(0xFFF6E8, 0.9f);
    s.gravity = 0.1f;
    s.shape = engine::ParticleShape::Cone;
    s.shapeRadius = 0.02f;
    s.coneAngle = 20.0f;
    s.maxParticles = 40;
    return s;
}

engine::ParticleSettings ToothDoneParticles() {
    engine::ParticleSettings s;
    // One burst per play: the emitter does not loop and has no steady rate.
    s.duration = 1.0f;
    s.looping = false;
    s.emissionRate = 0.0f;
    // The burst of 40 has to stay within maxParticles, 60 below.
    s.burstCount = 40;
    s.startLifetime = 1.0f;
    s.startSpeed = 1.6f;
    s.startSize = 0.08f;
    s.startColor = rgb(0xFFEB66);
    s.gravity = 0.5f;
    s.shape = engine::ParticleShape::Sphere;
    s.shapeRadius = 0.1f;
    s.maxParticles = 60;
    return s;
}

} // namespace art
