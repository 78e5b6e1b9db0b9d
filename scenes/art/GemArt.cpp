// Builds the bling jewel: a faceted brilliant-cut stone and its seat on each tooth's front face.
#include "scenes/art/GemArt.h"

#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "scenes/art/ArtCache.h"
#include "scenes/art/ToothMesh.h"

namespace art {

namespace {

// Proportions of a round brilliant, as shares of the girdle radius.
constexpr float kTableRadius = 0.55f;
constexpr float kCrownHeight = 0.42f;
constexpr float kStarRadius = 0.8f; // the ring of crown facets between table and girdle
constexpr float kStarHeight = 0.28f;
constexpr float kPavilionDepth = 0.8f;
// Share of the crown height (tooth frame) where the stone sits: the visible upper part of the front face.
constexpr float kSeatHeight = 0.62f;
// How far the girdle stands off the enamel, as a share of the radius: the pavilion is sunk in, the crown
// shows.
constexpr float kSeatLift = 0.4f;

struct FacetMesh {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uv;
    std::vector<std::uint32_t> triangles;

    // One flat facet; its winding is fixed so the normal points away from the stone's centre line.
    void facet(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 inside) {
        glm::vec3 n = glm::cross(b - a, c - a);
        if (glm::length(n) < 1e-12f) return;
        n = glm::normalize(n);
        if (glm::dot(n, (a + b + c) / 3.0f - inside) < 0.0f) {
            std::swap(b, c);
            n = -n;
        }
        const auto base = static_cast<std::uint32_t>(positions.size());
        for (const glm::vec3& p : {a, b, c}) {
            positions.push_back(p);
            normals.push_back(n);
            uv.push_back(glm::vec2(p.x, p.y) * 0.5f + 0.5f);
        }
        triangles.insert(triangles.end(), {base, base + 1, base + 2});
    }
};

glm::vec3 ringPoint(float radius, float angle, float z) {
    return {radius * std::cos(angle), radius * std::sin(angle), z};
}

// The turn that takes +z onto the unit vector `to` (a front face never looks straight back).
glm::quat fromFront(glm::vec3 to) {
    const glm::vec3 z(0.0f, 0.0f, 1.0f);
    const glm::vec3 axis = glm::cross(z, to);
    const float s = glm::length(axis);
    if (s < 1e-6f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return glm::angleAxis(std::atan2(s, glm::dot(z, to)), axis / s);
}

} // namespace

engine::Mesh MakeGemMesh(float radius, int sides) {
    FacetMesh m;
    const float step = glm::two_pi<float>() / static_cast<float>(sides);
    const glm::vec3 tableCentre(0.0f, 0.0f, kCrownHeight * radius);
    const glm::vec3 culet(0.0f, 0.0f, -kPavilionDepth * radius);
    for (int i = 0; i < sides; ++i) {
        const float a0 = step * static_cast<float>(i);
        const float a1 = a0 + step;
        const float mid = a0 + step * 0.5f;
        // The table, and the crown in two rings: star facets off the table, then kite-like facets to the
        // girdle.
        const glm::vec3 t0 = ringPoint(kTableRadius * radius, a0, tableCentre.z);
        const glm::vec3 t1 = ringPoint(kTableRadius * radius, a1, tableCentre.z);
        const glm::vec3 s = ringPoint(kStarRadius * radius, mid, kStarHeight * radius);
        const glm::vec3 g0 = ringPoint(radius, a0, 0.0f);
        const glm::vec3 gm = ringPoint(radius, mid, 0.0f);
        const glm::vec3 g1 = ringPoint(radius, a1, 0.0f);
        m.facet(tableCentre, t0, t1, glm::vec3(0.0f, 0.0f, -1.0f));
        m.facet(t0, t1, s, glm::vec3(0.0f));
        m.facet(t0, s, g0, glm::vec3(0.0f));
        m.facet(s, gm, g0, glm::vec3(0.0f));
        m.facet(t1, g1, s, glm::vec3(0.0f));
        m.facet(s, g1, gm, glm::vec3(0.0f));
        // The pavilion: two long facets per side down to the point.
        m.facet(g0, gm, culet, glm::vec3(0.0f));
        m.facet(gm, g1, culet, glm::vec3(0.0f));
    }
    engine::Mesh mesh;
    mesh.name = "ToothGem";
    mesh.setData(std::move(m.positions), std::move(m.normals), std::move(m.uv), std::move(m.triangles));
    return mesh;
}

PartPose GemPoseOf(int position) {
    const engine::Mesh& tooth = Cached<MakeToothMeshAt>(position);
    const SurfacePoint spot = LabialPoint(tooth, tooth.bounds().max.y * kSeatHeight);
    PartPose pose;
    pose.position = spot.position + spot.normal * (kSeatLift * kGemRadius);
    pose.rotation = fromFront(spot.normal);
    return pose;
}

} // namespace art
