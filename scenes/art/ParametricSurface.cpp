// Grid surfaces with poles, welded normals and orientation helpers for the mouth art.
#include "scenes/art/ParametricSurface.h"

#include "scenes/art/PartPose.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include <glm/gtc/matrix_transform.hpp>

namespace art {

// Applied to a point from right to left: scale first, then rotation, then translation, so position
// is not affected by the other two.
glm::mat4 PartPose::matrix() const {
    return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation) *
           glm::scale(glm::mat4(1.0f), scale);
}

// Samples `at` over u and v in [0, 1], rings first and pole vertices after them, then computes
// normals from the triangles. Which side the faces point to depends on `at`; orientTriangles
// settles it afterwards.
engine::Mesh parametricSurface(std::string name, int columns, int rows,
                               const std::function<glm::vec3(float, float)>& at, SurfaceOptions options) {
    columns = std::max(columns, 3);
    // Each pole takes one row for its fan, and at least one band of quads must remain between the
    // rings: with both poles the minimum is 3 rows, giving rings 1 and 2.
    rows = std::max(rows, 1 + (options.poleAtStart ? 1 : 0) + (options.poleAtEnd ? 1 : 0));
    std::vector<glm::vec3> positions;
    std::vector<glm::vec2> uvs;
    std::vector<std::uint32_t> tris;

    const int firstRing = options.poleAtStart ? 1 : 0;
    const int lastRing = options.poleAtEnd ? rows - 1 : rows;
    // One vertex more than the columns, because the seam needs both u = 0 and u = 1 at the same
    // place.
    const int ringWidth = columns + 1;
    // Grid vertices of rings firstRing..lastRing.
    for (int j = firstRing; j <= lastRing; ++j) {
        const float v = static_cast<float>(j) / static_cast<float>(rows);
        const std::size_t ringStart = positions.size();
        for (int i = 0; i <= columns; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(columns);
            // Copying the ring's first vertex closes the seam exactly; evaluating at u = 1 could
            // land a rounding error away and miss the weld.
            if (options.wrapU && i == columns)
                positions.push_back(positions[ringStart]);
            else
                positions.push_back(at(u, v));
            uvs.emplace_back(u, v);
        }
    }
    // Valid only for rings firstRing to lastRing, and only because the grid vertices are stored
    // before any pole vertex.
    const auto grid = [&](int i, int j) {
        return static_cast<std::uint32_t>((j - firstRing) * ringWidth + i);
    };
    for (int j = firstRing; j < lastRing; ++j) {
        for (int i = 0; i < columns; ++i) {
            const std::uint32_t a = grid(i, j), b = grid(i + 1, j), c = grid(i, j + 1),
                                d = grid(i + 1, j + 1);
            tris.insert(tris.end(), {a, b, c, b, d, c});
        }
    }
    // Pole fans: one pole vertex per column so each keeps a sensible u.
    const auto fan = [&](float v, int ring, bool start) {
        for (int i = 0; i < columns; ++i) {
            // The pole vertex takes the u of its column's middle: with 8 columns the first gets
            // 0.0625.
            const float u = (static_cast<float>(i) + 0.5f) / static_cast<float>(columns);
            const auto pole = static_cast<std::uint32_t>(positions.size());
            positions.push_back(at(u, v));
            uvs.emplace_back(u, v);
            // The pole lies on opposite sides of the ring in the two cases, so the order is
            // swapped to keep the same winding as the grid. orientTriangles relies on that, since
            // it flips the mesh as a whole.
            if (start)
                tris.insert(tris.end(), {pole, grid(i + 1, ring), grid(i, ring)});
            else
                tris.insert(tris.end(), {pole, grid(i, ring), grid(i + 1, ring)});
        }
    };
    if (options.poleAtStart) fan(0.0f, firstRing, true);
    if (options.poleAtEnd) fan(1.0f, lastRing, false);

    engine::Mesh mesh;
    mesh.name = std::move(name);
    mesh.setData(std::move(positions), {}, std::move(uvs), std::move(tris));
    weldedSmoothNormals(mesh);
    return mesh;
}

// Gives vertices at the same position one shared normal while leaving them separate, so UV seams
// stay but do not show in the shading. Every edge between welded faces is smoothed, including
// sharp ones.
void weldedSmoothNormals(engine::Mesh& mesh) {
    const auto& p = mesh.positions();
    const auto& t = mesh.triangles();
    // Each vertex's welded position (quantised to 1e-5) is looked up once; its normal sums by that slot.
    struct Key {
        long long x, y, z;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            std::uint64_t h = static_cast<std::uint64_t>(k.x) * 0x9E3779B97F4A7C15ull;
            h ^= static_cast<std::uint64_t>(k.y) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
            h ^= static_cast<std::uint64_t>(k.z) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
            return static_cast<std::size_t>(h);
        }
    };
    // Rounds to a grid of 1e-5: 0.1234567 becomes 12346. Points in the same grid cell weld, while
    // two very close points on either side of a cell border do not.
    const auto q = [](float x) { return static_cast<long long>(std::llround(x * 1.0e5f)); };
    std::unordered_map<Key, std::uint32_t, KeyHash> slots;
    slots.reserve(p.size());
    std::vector<std::uint32_t> slotOf(p.size());
    // A new key takes the current slot count as its index, and a repeated key keeps the index it
    // got first, so slots run from 0 without gaps.
    for (std::size_t i = 0; i < p.size(); ++i)
        slotOf[i] =
            slots.try_emplace(Key{q(p[i].x), q(p[i].y), q(p[i].z)}, static_cast<std::uint32_t>(slots.size()))
                .first->second;
    std::vector<glm::vec3> sums(slots.size(), glm::vec3(0.0f));
    for (std::size_t k = 0; k + 2 < t.size(); k += 3) {
        // Left unnormalised on purpose of weighting: its length is twice the triangle's area, so
        // large faces count for more and collapsed ones add nothing.
        const glm::vec3 n = glm::cross(p[t[k + 1]] - p[t[k]], p[t[k + 2]] - p[t[k]]);
        for (int c = 0; c < 3; ++c) sums[slotOf[t[k + c]]] += n;
    }
    // Vertices with no triangle, or whose face normals cancel out, keep this +y normal, as
    // normalising a zero sum would give NaN.
    std::vector<glm::vec3> normals(p.size(), glm::vec3(0.0f, 1.0f, 0.0f));
    for (std::size_t i = 0; i < p.size(); ++i) {
        const glm::vec3& sum = sums[slotOf[i]];
        if (glm::length(sum) > 1e-12f) normals[i] = glm::normalize(sum);
    }
    mesh.setNormals(std::move(normals));
}

// Sums how well each face normal agrees with `outward` at the face's centre, then flips all
// triangles or none. The winding must therefore already be consistent across the mesh. `outward`
// need not be unit length, but longer vectors and larger faces weigh more in the vote.
void orientTriangles(engine::Mesh& mesh, const std::function<glm::vec3(glm::vec3)>& outward) {
    const auto& p = mesh.positions();
    std::vector<std::uint32_t> t = mesh.triangles();
    float agreement = 0.0f;
    for (std::size_t k = 0; k + 2 < t.size(); k += 3) {
        const glm::vec3 centre = (p[t[k]] + p[t[k + 1]] + p[t[k + 2]]) / 3.0f;
        const glm::vec3 n = glm::cross(p[t[k + 1]] - p[t[k]], p[t[k + 2]] - p[t[k]]);
        agreement += glm::dot(n, outward(centre));
    }
    // Swapping two corners reverses a triangle's winding, and with it the sign of its normal.
    if (agreement < 0.0f) {
        for (std::size_t k = 0; k + 2 < t.size(); k += 3) std::swap(t[k + 1], t[k + 2]);
        mesh.setTriangles(std::move(t));
    }
    // Must follow the flip, because the normals are derived from the winding.
    weldedSmoothNormals(mesh);
}

// Needs a normal for each position, so normals must be set first. Vertices welded to one normal
// move together and seams stay closed; a negative offset shrinks the surface. The normals
// themselves are not recomputed.
void offsetAlongNormals(engine::Mesh& mesh, float offset) {
    std::vector<glm::vec3> p = mesh.positions();
    const auto& n = mesh.normals();
    for (std::size_t i = 0; i < p.size(); ++i) p[i] += n[i] * offset;
    mesh.setPositions(std::move(p));
}

engine::Mesh transformedMesh(const engine::Mesh& mesh, const glm::mat4& matrix) {
    // The inverse transpose keeps normals perpendicular under uneven scaling: scaling x by 2 turns
    // the direction (1, 1, 0) into (0.5, 1, 0). The matrix must be invertible, so no axis may have
    // zero scale.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(matrix)));
    std::vector<glm::vec3> p = mesh.positions();
    std::vector<glm::vec3> n = mesh.normals();
    for (auto& v : p) v = glm::vec3(matrix * glm::vec4(v, 1.0f));
    for (auto& v : n) {
        const glm::vec3 m = normalMatrix * v;
        v = glm::length(m) > 1e-12f ? glm::normalize(m) : v;
    }
    std::vector<std::uint32_t> t = mesh.triangles();
    // A mirroring matrix turns the faces inside out; keep them facing out.
    if (glm::determinant(glm::mat3(matrix)) < 0.0f)
        for (std::size_t k = 0; k + 2 < t.size(); k += 3) std::swap(t[k + 1], t[k + 2]);
    engine::Mesh out;
    out.name = mesh.name;
    out.setData(std::move(p), std::move(n), mesh.uv(), std::move(t));
    return out;
}

// Builds a rotation that takes +z to `direction` and leans +y toward `up`. `direction` must not be
// zero, since it is normalised.
glm::mat4 facing(const glm::vec3& direction, const glm::vec3& up) {
    const glm::vec3 z = glm::normalize(direction);
    glm::vec3 x = glm::cross(up, z);
    // With `up` parallel to `direction` the cross product vanishes, so the x axis stands in for
    // it. Facing +y with `up` also +y gives x = (0, 0, 1) and y = (1, 0, 0).
    if (glm::length(x) < 1e-5f) x = glm::cross(glm::vec3(1.0f, 0.0f, 0.0f), z);
    x = glm::normalize(x);
    // z and x are perpendicular unit vectors, so y is already unit length and the frame is
    // right-handed.
    const glm::vec3 y = glm::cross(z, x);
    glm::mat4 m(1.0f);
    m[0] = glm::vec4(x, 0.0f);
    m[1] = glm::vec4(y, 0.0f);
    m[2] = glm::vec4(z, 0.0f);
    return m;
}

} // namespace art
