// Procedural mesh builders; every triangle winds so that cross(b - a, c - a) points outwards.
#include "engine/mesh/MeshBuilders.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>

namespace engine::MeshBuilders {

namespace {

// Collects a mesh piece by piece. vertex() appends to three parallel arrays and returns the index
// that triangle() expects, so vertices come before the triangles that use them. finish() moves the
// arrays out, so a builder serves for one mesh.
struct Builder {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uv;
    std::vector<std::uint32_t> triangles;

    std::uint32_t vertex(const glm::vec3& p, const glm::vec3& n, const glm::vec2& t) {
        positions.push_back(p);
        normals.push_back(n);
        uv.push_back(t);
        return static_cast<std::uint32_t>(positions.size() - 1);
    }
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        triangles.insert(triangles.end(), {a, b, c});
    }
    Mesh finish(const char* name) {
        Mesh mesh;
        mesh.name = name;
        mesh.setData(std::move(positions), std::move(normals), std::move(uv), std::move(triangles));
        return mesh;
    }
};

// One ring of the surface. yOffset shifts the ring without affecting its normal, which lets
// capsule() pull two half spheres apart.
struct Latitude {
    float theta; // 0 at the top pole, pi at the bottom one
    float yOffset;
};

// Rings of vertices around y, one per latitude, triangulated band by band; the first and last
// latitudes are the poles (a single point each, so their bands get one triangle per segment).
Mesh revolve(const char* name, float radius, int segments, const std::vector<Latitude>& latitudes) {
    Builder b;
    // Reads the first and last entries as the extremes, so the list must be non-empty and run from
    // top to bottom.
    const float minY = -radius + latitudes.back().yOffset;
    const float maxY = radius + latitudes.front().yOffset;
    const int rows = static_cast<int>(latitudes.size());
    for (int r = 0; r < rows; ++r) {
        const Latitude& lat = latitudes[static_cast<std::size_t>(r)];
        // Runs one step past the last segment: the final vertex repeats the first position with u
        // = 1 instead of 0, so the texture does not run backwards across the seam. With 24
        // segments a ring has 25 vertices.
        for (int s = 0; s <= segments; ++s) {
            const float phi = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
            const glm::vec3 n(std::sin(lat.theta) * std::cos(phi), std::cos(lat.theta),
                              std::sin(lat.theta) * std::sin(phi));
            const glm::vec3 p = n * radius + glm::vec3(0.0f, lat.yOffset, 0.0f);
            // v follows height, not angle: on a sphere of radius 0.5, y = 0.25 gives 0.75 / 1 =
            // 0.75. A flat result, such as radius 0 with no offsets, gets 0 instead of a division
            // by zero.
            const float v = maxY > minY ? (p.y - minY) / (maxY - minY) : 0.0f;
            b.vertex(p, n, {static_cast<float>(s) / static_cast<float>(segments), v});
        }
    }
    // Vertices are stored ring by ring, so with 24 segments at(2, 3) is 2 * 25 + 3 = 53.
    const auto at = [segments](int r, int s) { return static_cast<std::uint32_t>(r * (segments + 1) + s); };
    for (int r = 0; r + 1 < rows; ++r) {
        for (int s = 0; s < segments; ++s) {
            const std::uint32_t a = at(r, s), bb = at(r, s + 1), c = at(r + 1, s), d = at(r + 1, s + 1);
            // In the first band a and bb both sit on the top pole, and in the last band c and d
            // both sit on the bottom one. Skipping those halves avoids triangles without area.
            if (r != 0) b.triangle(a, bb, c);
            if (r + 2 != rows) b.triangle(bb, d, c);
        }
    }
    return b.finish(name);
}

} // namespace

Mesh box(const glm::vec3& size) {
    Builder b;
    const glm::vec3 h = size * 0.5f;
    struct Face {
        glm::vec3 n, up;
    };
    const Face faces[] = {{{1, 0, 0}, {0, 1, 0}},  {{-1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {0, 1, 0}},
                          {{0, 0, -1}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, -1}}, {{0, -1, 0}, {0, 0, 1}}};
    // n and up are unit axes, so multiplying by h component by component picks the half size along
    // that axis. For the +x face, u is (0, 0, -h.z) and v is (0, h.y, 0).
    for (const Face& f : faces) {
        // cross(u, v) == n, so (c-u-v, c+u-v, c+u+v) winds outwards.
        const glm::vec3 u = glm::cross(f.up, f.n) * h;
        const glm::vec3 v = f.up * h;
        const glm::vec3 c = f.n * h;
        // Each face gets its own four corners, since a vertex holds one normal and sharing corners
        // would smooth the edges.
        const std::uint32_t i0 = b.vertex(c - u - v, f.n, {0, 0});
        const std::uint32_t i1 = b.vertex(c + u - v, f.n, {1, 0});
        const std::uint32_t i2 = b.vertex(c + u + v, f.n, {1, 1});
        const std::uint32_t i3 = b.vertex(c - u + v, f.n, {0, 1});
        b.triangle(i0, i1, i2);
        b.triangle(i0, i2, i3);
    }
    return b.finish("Box");
}

Mesh uvSphere(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    // With one ring there would be only the two poles, and revolve() would skip both halves of the
    // single band, leaving no triangles.
    rings = std::max(rings, 2);
    std::vector<Latitude> lats;
    for (int r = 0; r <= rings; ++r)
        lats.push_back({glm::pi<float>() * static_cast<float>(r) / static_cast<float>(rings), 0.0f});
    return revolve("Sphere", radius, segments, lats);
}

Mesh capsule(float radius, float totalHeight, int segments, int ringsPerCap) {
    segments = std::max(segments, 3);
    ringsPerCap = std::max(ringsPerCap, 1);
    // Half the length of the straight part: the defaults give 2 * 0.5 - 0.5 = 0.5. Heights below
    // the diameter clamp to 0, which leaves a sphere.
    const float half = std::max(totalHeight * 0.5f - radius, 0.0f);
    std::vector<Latitude> lats;
    for (int r = 0; r <= ringsPerCap; ++r)
        lats.push_back(
            {glm::half_pi<float>() * static_cast<float>(r) / static_cast<float>(ringsPerCap), half});
    // Starts at the equator again, now shifted down. The band between the two equator rings forms
    // the cylinder wall.
    for (int r = 0; r <= ringsPerCap; ++r)
        lats.push_back(
            {glm::half_pi<float>() * (1.0f + static_cast<float>(r) / static_cast<float>(ringsPerCap)),
             -half});
    return revolve("Capsule", radius, segments, lats);
}

Mesh planeGrid(float width, float depth, int cellsX, int cellsZ) {
    cellsX = std::max(cellsX, 1);
    cellsZ = std::max(cellsZ, 1);
    Builder b;
    for (int j = 0; j <= cellsZ; ++j) {
        for (int i = 0; i <= cellsX; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(cellsX);
            const float v = static_cast<float>(j) / static_cast<float>(cellsZ);
            b.vertex({(u - 0.5f) * width, 0.0f, (v - 0.5f) * depth}, {0, 1, 0}, {u, v});
        }
    }
    // Row by row along x: with 10 cells, at(3, 2) is 2 * 11 + 3 = 25.
    const auto at = [cellsX](int i, int j) { return static_cast<std::uint32_t>(j * (cellsX + 1) + i); };
    for (int j = 0; j < cellsZ; ++j) {
        for (int i = 0; i < cellsX; ++i) {
            // The first edge runs along +z and the second along +x; cross(+z, +x) is +y, so the
            // face points up.
            b.triangle(at(i, j), at(i, j + 1), at(i + 1, j));
            b.triangle(at(i + 1, j), at(i, j + 1), at(i + 1, j + 1));
        }
    }
    return b.finish("Plane");
}

Mesh quad(float width, float height) {
    Builder b;
    const glm::vec3 n(0, 0, -1);
    const float x = width * 0.5f, y = height * 0.5f;
    const std::uint32_t i0 = b.vertex({-x, -y, 0}, n, {0, 0});
    const std::uint32_t i1 = b.vertex({x, -y, 0}, n, {1, 0});
    const std::uint32_t i2 = b.vertex({x, y, 0}, n, {1, 1});
    const std::uint32_t i3 = b.vertex({-x, y, 0}, n, {0, 1});
    // cross(up, right) == -z: front face towards -z.
    b.triangle(i0, i3, i1);
    // Shares the diagonal i1-i3 with the first triangle and keeps its winding.
    b.triangle(i1, i3, i2);
    return b.finish("Quad");
}

} // namespace engine::MeshBuilders
