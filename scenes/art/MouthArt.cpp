// Lays out the two arches of teeth and builds the gums, tongue, inner mouth and lips around them.
#include "scenes/art/MouthArt.h"

#include "scenes/art/ParametricSurface.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace art {

namespace {

struct JawShape {
    bool upper;
    float pivotY;     // height of the gum line
    float archRadius; // the arch is a circle arc whose front touches z = frontZ
    float frontZ;
    float toothScale;
};

constexpr JawShape kUpperJaw{true, 0.56f, 1.6f, 0.0f, 1.0f};
constexpr JawShape kLowerJaw{false, -0.56f, 1.45f, -0.04f, 0.92f};
constexpr float kToothGap = 0.03f;
constexpr float kGumOverhang = 0.14f; // radians of gum past the last tooth

// Width of each kind's crown along the arch (the meshes' x size).
float crownWidth(ToothKind kind) {
    static const float incisor = MakeToothMesh(ToothKind::Incisor, 0).bounds().size().x;
    static const float canine = MakeToothMesh(ToothKind::Canine, 0).bounds().size().x;
    static const float molar = MakeToothMesh(ToothKind::Molar, 0).bounds().size().x;
    return kind == ToothKind::Molar ? molar : kind == ToothKind::Canine ? canine : incisor;
}

// Arc angle of each tooth of a jaw and the half span of the whole row.
std::array<float, kTeethPerJaw> toothAngles(const JawShape& jaw, float& halfSpan) {
    std::array<float, kTeethPerJaw> widths{};
    float total = kToothGap * (kTeethPerJaw - 1);
    for (int i = 0; i < kTeethPerJaw; ++i) {
        widths[static_cast<std::size_t>(i)] = crownWidth(ToothKindAt(i)) * jaw.toothScale;
        total += widths[static_cast<std::size_t>(i)];
    }
    std::array<float, kTeethPerJaw> angles{};
    float s = 0.0f;
    for (int i = 0; i < kTeethPerJaw; ++i) {
        const float w = widths[static_cast<std::size_t>(i)];
        angles[static_cast<std::size_t>(i)] = (s + w * 0.5f - total * 0.5f) / jaw.archRadius;
        s += w + kToothGap;
    }
    halfSpan = total * 0.5f / jaw.archRadius;
    return angles;
}

// A point on the jaw's arch circle at angle phi (phi grows toward -x, the camera's right) and radius r.
glm::vec3 archPoint(const JawShape& jaw, float phi, float radius, float y) {
    const float centreZ = jaw.frontZ - jaw.archRadius;
    return {-radius * std::sin(phi), y, centreZ + radius * std::cos(phi)};
}
glm::vec3 archOutward(float phi) { return {-std::sin(phi), 0.0f, std::cos(phi)}; }

MouthPart gum(const JawShape& jaw) {
    float halfSpan = 0.0f;
    toothAngles(jaw, halfSpan);
    const float from = -halfSpan - kGumOverhang;
    const float to = halfSpan + kGumOverhang;
    const float side = jaw.upper ? 1.0f : -1.0f;
    const float centreY = jaw.pivotY + side * 0.15f;
    const float ridgeRadius = jaw.archRadius - 0.03f;
    MouthPart part;
    part.name = jaw.upper ? "UpperGum" : "LowerGum";
    part.colour = {0.97f, 0.56f, 0.64f, 1.0f};
    part.mesh = parametricSurface(part.name, 14, 48,
                                  [&](float u, float v) {
                                      const float phi = from + (to - from) * v;
                                      // Rounded ends: the section shrinks to a point over the last few
                                      // percent.
                                      const float edge = 2.0f * v - 1.0f;
                                      const float end =
                                          std::sqrt(std::max(0.0f, 1.0f - std::pow(std::abs(edge), 10.0f)));
                                      const float alpha = glm::two_pi<float>() * u;
                                      const float vertical = std::sin(alpha);
                                      // The edge that meets the crowns dips between teeth (scallops).
                                      const bool crownEdge = vertical * side < 0.0f;
                                      const float scallop =
                                          0.5f + 0.5f * std::cos(glm::two_pi<float>() * kTeethPerJaw *
                                                                 (phi + halfSpan) / (2.0f * halfSpan));
                                      const float halfHeight = 0.25f + (crownEdge ? 0.04f * scallop : 0.0f);
                                      const glm::vec3 centre = archPoint(jaw, phi, ridgeRadius, centreY);
                                      return centre + archOutward(phi) * (0.19f * std::cos(alpha) * end) +
                                             glm::vec3(0.0f, halfHeight * vertical * end, 0.0f);
                                  },
                                  {true, true, true});
    orientTriangles(part.mesh, [&](glm::vec3 p) {
        const float phi = std::atan2(-p.x, p.z - (jaw.frontZ - jaw.archRadius));
        return p - archPoint(jaw, phi, ridgeRadius, centreY);
    });
    return part;
}

MouthPart tongue() {
    MouthPart part;
    part.name = "Tongue";
    part.colour = {0.94f, 0.42f, 0.50f, 1.0f};
    part.pose.position = {0.0f, -0.36f, -0.92f};
    const glm::vec3 radii(0.78f, 0.17f, 0.62f);
    part.mesh =
        parametricSurface(part.name, 28, 16,
                          [&](float u, float v) {
                              const float theta = glm::two_pi<float>() * u;
                              const float phi = glm::pi<float>() * v;
                              glm::vec3 p = radii * glm::vec3(std::sin(phi) * std::cos(theta), -std::cos(phi),
                                                              std::sin(phi) * std::sin(theta));
                              // A soft groove down the middle of the top.
                              if (p.y > 0.0f)
                                  p.y -= 0.05f * std::exp(-(p.x * p.x) / (0.12f * 0.12f)) * (p.y / radii.y);
                              return p;
                          },
                          {true, true, true});
    orientTriangles(part.mesh, [](glm::vec3 p) { return p; });
    return part;
}

MouthPart backdrop() {
    MouthPart part;
    part.name = "MouthInside";
    part.colour = {0.42f, 0.09f, 0.15f, 1.0f};
    // An oval just wider than the lips' opening, so no corner shows round them.
    const float halfWidth = 1.86f, halfHeight = 1.08f;
    part.mesh = parametricSurface(part.name, 36, 14,
                                  [&](float u, float v) {
                                      const float a = glm::two_pi<float>() * u;
                                      const float x = std::cos(a) * v * halfWidth;
                                      const float y = std::sin(a) * v * halfHeight;
                                      return glm::vec3(x, y, -1.3f + 0.6f * v * v);
                                  },
                                  {true, false, true});
    // The inside of the bowl faces the camera.
    orientTriangles(part.mesh, [](glm::vec3) { return glm::vec3(0.0f, 0.0f, 1.0f); });
    return part;
}

MouthPart lips() {
    MouthPart part;
    part.name = "LipsRing";
    part.colour = {0.91f, 0.36f, 0.45f, 1.0f};
    const glm::vec2 radii(1.78f, 1.02f);
    const float ringZ = 0.34f;
    const auto pathPoint = [&](float a) {
        glm::vec2 p(radii.x * std::cos(a), radii.y * std::sin(a));
        // The cupid's bow: a small dip in the middle of the upper lip.
        if (p.y > 0.0f) p.y -= 0.09f * std::exp(-(p.x * p.x) / (0.25f * 0.25f));
        return p;
    };
    part.mesh = parametricSurface(part.name, 64, 12,
                                  [&](float u, float v) {
                                      const float a = glm::two_pi<float>() * u;
                                      const glm::vec2 c = pathPoint(a);
                                      const glm::vec2 tangent =
                                          glm::normalize(pathPoint(a + 0.001f) - pathPoint(a - 0.001f));
                                      const glm::vec2 out(tangent.y, -tangent.x);
                                      // Full at the middle of each lip, thin at the corners.
                                      const float thickness =
                                          0.08f + 0.13f * std::pow(std::abs(std::sin(a)), 0.8f);
                                      const float beta = glm::two_pi<float>() * v;
                                      return glm::vec3(c + out * (thickness * std::cos(beta)),
                                                       ringZ + 0.75f * thickness * std::sin(beta));
                                  },
                                  {false, false, true});
    orientTriangles(part.mesh, [&](glm::vec3 p) {
        const float a = std::atan2(p.y / radii.y, p.x / radii.x);
        const glm::vec2 c = pathPoint(a);
        return p - glm::vec3(c, ringZ);
    });
    return part;
}

} // namespace

std::array<ToothPlacement, kTeethCount> MakeToothPlacements() {
    std::array<ToothPlacement, kTeethCount> teeth{};
    for (const JawShape& jaw : {kUpperJaw, kLowerJaw}) {
        float halfSpan = 0.0f;
        const auto angles = toothAngles(jaw, halfSpan);
        for (int i = 0; i < kTeethPerJaw; ++i) {
            const int position = jaw.upper ? i : i + kTeethPerJaw;
            const float phi = angles[static_cast<std::size_t>(i)];
            ToothPlacement& t = teeth[static_cast<std::size_t>(position)];
            t.position = position;
            t.kind = ToothKindAt(position);
            t.upper = jaw.upper;
            t.pose.position = archPoint(jaw, phi, jaw.archRadius, jaw.pivotY);
            // Face out of the arch; upper teeth hang crown down.
            const glm::quat yaw = glm::angleAxis(-phi, glm::vec3(0.0f, 1.0f, 0.0f));
            t.pose.rotation =
                jaw.upper ? yaw * glm::angleAxis(glm::pi<float>(), glm::vec3(0.0f, 0.0f, 1.0f)) : yaw;
            t.pose.scale = glm::vec3(jaw.toothScale);
        }
    }
    return teeth;
}

MouthLayout MakeMouthLayout() {
    MouthLayout layout;
    layout.teeth = MakeToothPlacements();
    layout.upperGum = gum(kUpperJaw);
    layout.lowerGum = gum(kLowerJaw);
    layout.tongue = tongue();
    layout.backdrop = backdrop();
    layout.lips = lips();
    return layout;
}

} // namespace art
