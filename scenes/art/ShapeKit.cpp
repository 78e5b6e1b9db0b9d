// Shared shape helpers for the procedural art; every triangle winds so that cross(b - a, c - a) points out.
#include "scenes/art/ShapeKit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/mesh/MeshBuilders.h"

namespace art::ShapeKit {

namespace {

// Builds indexed triangle meshes from simple descriptions and reshapes existing ones. The
// generators lay out grids of vertices, mostly through this builder, which keeps the vertex arrays
// the same length and gives them up to the mesh when finished. Where a surface closes on itself
// the first column or ring is repeated, so texture coordinates can run from 0 to 1 without jumping
// back. Scaling, placing and merging go through one transform routine that also corrects the
// normals. Merging and deforming change the mesh they are given, while the rest return a new one.
struct Builder {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uv;
    std::vector<std::uint32_t> triangles;

    // Returns the index that triangles use for this vertex. Texture coordinates are clamped to
    // 0..1, so rounding in a caller's division cannot push them outside.
    std::uint32_t vertex(glm::vec3 p, glm::vec3 n, glm::vec2 t) {
        positions.push_back(p);
        normals.push_back(n);
        uv.push_back(glm::clamp(t, glm::vec2(0.0f), glm::vec2(1.0f)));
        return static_cast<std::uint32_t>(positions.size() - 1);
    }
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        triangles.insert(triangles.end(), {a, b, c});
    }
    // Moves the arrays out, so this must be the last call on a builder.
    engine::Mesh finish(const char* name) {
        engine::Mesh mesh;
        mesh.name = name;
        mesh.setData(std::move(positions), std::move(normals), std::move(uv), std::move(triangles));
        return mesh;
    }
};

// A vector of almost no length has no direction, and dividing by that length would give unusable
// numbers, so the caller names a replacement.
glm::vec3 safeNormalize(glm::vec3 v, glm::vec3 fallback) {
    float len = glm::length(v);
    return len > 1e-8f ? v / len : fallback;
}

} // namespace

// ---- Clinic art block (revolve, rounded box, tube, ellipsoid, transform, merge) ----

engine::Mesh lathe(const std::vector<glm::vec2>& profile, int segments) {
    // The profile holds (radius, height) points turned about the y axis. It has to run up along
    // the outer wall, because both the normals and the winding take their outward side from its
    // direction.
    Builder b;
    segments = std::max(segments, 3);
    // Runs of the profile between hard edges (repeated points).
    std::vector<std::vector<int>> runs(1);
    // A repeated point starts a new run with its own vertices, so the normals on its two sides are
    // not blended and the edge looks sharp. A tapered cylinder's six points split into three runs:
    // base, wall and top.
    for (int i = 0; i < static_cast<int>(profile.size()); ++i) {
        if (i > 0 && glm::length(profile[i] - profile[i - 1]) < 1e-7f) runs.emplace_back();
        runs.back().push_back(i);
    }
    // Length is measured over the whole profile, so the v coordinate carries on from one run to
    // the next; a repeated point adds nothing.
    std::vector<float> along(profile.size(), 0.0f);
    for (std::size_t i = 1; i < profile.size(); ++i)
        along[i] = along[i - 1] + glm::length(profile[i] - profile[i - 1]);
    float total = std::max(along.empty() ? 0.0f : along.back(), 1e-6f);

    for (const auto& run : runs) {
        // A single point spans no surface and has no tangent to normalize. An empty profile also
        // stops here and gives an empty mesh.
        if (run.size() < 2) continue;
        std::uint32_t first = static_cast<std::uint32_t>(b.positions.size());
        int n = static_cast<int>(run.size());
        for (int k = 0; k < n; ++k) {
            glm::vec2 prev = profile[run[std::max(k - 1, 0)]];
            glm::vec2 next = profile[run[std::min(k + 1, n - 1)]];
            glm::vec2 tangent = next - prev;
            // Turns the tangent a quarter to face outward: a wall going straight up, (0, 1), gets
            // the normal (1, 0). The points before and after must differ, or there is no direction
            // to normalize.
            glm::vec2 n2 = glm::normalize(glm::vec2(tangent.y, -tangent.x));
            glm::vec2 p = profile[run[k]];
            for (int s = 0; s <= segments; ++s) {
                float phi = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
                glm::vec3 dir(std::cos(phi), 0.0f, std::sin(phi));
                b.vertex(
                    glm::vec3(dir.x * p.x, p.y, dir.z * p.x),
                    glm::normalize(dir * n2.x + glm::vec3(0, n2.y, 0)),
                    glm::vec2(static_cast<float>(s) / static_cast<float>(segments), along[run[k]] / total));
            }
        }
        auto at = [&](int k, int s) { return first + static_cast<std::uint32_t>(k * (segments + 1) + s); };
        for (int k = 0; k + 1 < n; ++k) {
            // At radius zero a whole ring falls on one point, so the triangle with two corners on
            // that ring would have no area. The other triangle of the quad still closes the
            // surface.
            bool lowPole = profile[run[k]].x < 1e-7f;
            bool highPole = profile[run[k + 1]].x < 1e-7f;
            for (int s = 0; s < segments; ++s) {
                if (!lowPole) b.triangle(at(k, s), at(k + 1, s), at(k, s + 1));
                if (!highPole) b.triangle(at(k + 1, s), at(k + 1, s + 1), at(k, s + 1));
            }
        }
    }
    return b.finish("lathe");
}

engine::Mesh taperedCylinder(float r0, float r1, float height, int segments) {
    // The base lies at y = 0, and the rim points are doubled to keep both rims sharp. With r0 = 0
    // the first three points coincide, their lone runs are skipped, and a cone without a base disc
    // remains.
    return lathe({{0, 0}, {r0, 0}, {r0, 0}, {r1, height}, {r1, height}, {0, height}}, segments);
}

engine::Mesh roundedBox(const glm::vec3& size, float radius, int steps) {
    // Each size must be above zero, since the texture coordinates divide by it. The radius is
    // limited to half of the shortest side, so the inner box never turns inside out.
    glm::vec3 half = size * 0.5f;
    float r = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    glm::vec3 inner = half - glm::vec3(r);
    steps = std::max(steps, 1);
    // Lists the grid positions along one side, in rising order and packed into the rounded ends.
    // With h = 1, hin = 0.8 and two steps they are -1, -0.941, -0.8, 0.8, 0.941 and 1. Equal
    // neighbours are dropped, so a radius of zero leaves just the two ends and one quad per face.
    auto coords = [&](float h, float hin) {
        std::vector<float> c;
        auto push = [&](float v) {
            if (c.empty() || std::abs(v - c.back()) > 1e-6f) c.push_back(v);
        };
        for (int k = 0; k <= steps; ++k) push(-hin - (h - hin) * std::cos(glm::half_pi<float>() * k / steps));
        for (int k = 0; k <= steps; ++k) push(hin + (h - hin) * std::sin(glm::half_pi<float>() * k / steps));
        return c;
    };
    const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    struct Face {
        int n, u, v;
        float sign;
    };
    // cross(u, v) = sign * n for each face.
    const Face faces[6] = {{0, 1, 2, 1},  {0, 2, 1, -1}, {1, 2, 0, 1},
                           {1, 0, 2, -1}, {2, 0, 1, 1},  {2, 1, 0, -1}};
    Builder b;
    for (const Face& f : faces) {
        std::vector<float> cu = coords(half[f.u], inner[f.u]);
        std::vector<float> cv = coords(half[f.v], inner[f.v]);
        std::uint32_t first = static_cast<std::uint32_t>(b.positions.size());
        int nu = static_cast<int>(cu.size()), nv = static_cast<int>(cv.size());
        for (int i = 0; i < nu; ++i)
            for (int j = 0; j < nv; ++j) {
                glm::vec3 p = axes[f.n] * (f.sign * half[f.n]) + axes[f.u] * cu[i] + axes[f.v] * cv[j];
                // Takes the nearest point of the inner box and steps out from it by the radius.
                // For half size 1 and radius 0.2, the corner (1, 1, 1) has c = (0.8, 0.8, 0.8) and
                // lands near 0.915 on each axis. Neighbouring faces compute the same positions and
                // normals along their shared edge, so no gap or crease appears. With no radius p
                // equals c, and the face's own axis serves as the normal.
                glm::vec3 c = glm::clamp(p, -inner, inner);
                glm::vec3 normal = safeNormalize(p - c, axes[f.n] * f.sign);
                glm::vec3 pos = r > 0 ? c + normal * r : p;
                b.vertex(
                    pos, normal,
                    glm::vec2((cu[i] + half[f.u]) / (2 * half[f.u]), (cv[j] + half[f.v]) / (2 * half[f.v])));
            }
        auto at = [&](int i, int j) { return first + static_cast<std::uint32_t>(i * nv + j); };
        for (int i = 0; i + 1 < nu; ++i)
            for (int j = 0; j + 1 < nv; ++j) {
                // One index order serves all six faces because the table swaps u and v on the
                // negative sides.
                b.triangle(at(i, j), at(i + 1, j), at(i, j + 1));
                b.triangle(at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
            }
    }
    return b.finish("roundedBox");
}

engine::Mesh ellipsoid(const glm::vec3& radii, int segments, int rings) {
    // The radii must not be zero, since the transform inverts the scale matrix to correct the
    // normals.
    engine::Mesh m = transformed(engine::MeshBuilders::uvSphere(1.0f, segments, rings),
                                 glm::scale(glm::mat4(1.0f), radii));
    m.name = "ellipsoid";
    return m;
}

engine::Mesh tube(const std::vector<glm::vec3>& points, const std::vector<float>& radii, int sides,
                  bool closed) {
    Builder b;
    int n = static_cast<int>(points.size());
    // Too few points, or radii that do not match them one to one, give an empty mesh.
    if (n < 2 || radii.size() != points.size()) return b.finish("tube");
    sides = std::max(sides, 3);
    // Lets the loops ask for a neighbour past either end. A closed path wraps, so -1 is the last
    // point and n the first; an open one repeats its end point, which makes the end tangents
    // one-sided.
    auto point = [&](int i) { return points[closed ? (i + n) % n : std::clamp(i, 0, n - 1)]; };
    std::vector<glm::vec3> tangents(n), normals(n);
    for (int i = 0; i < n; ++i) tangents[i] = safeNormalize(point(i + 1) - point(i - 1), glm::vec3(0, 0, 1));
    // The starting direction must not run along the first tangent, or nothing would be left after
    // that part is subtracted. A steep tangent therefore uses x instead of y.
    glm::vec3 seed = std::abs(tangents[0].y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    normals[0] = glm::normalize(seed - glm::dot(seed, tangents[0]) * tangents[0]);
    for (int i = 1; i < n; ++i) {
        // Each ring's normal is the previous one flattened into the new cross-section, which keeps
        // the rings from twisting suddenly between points.
        glm::vec3 v = normals[i - 1] - glm::dot(normals[i - 1], tangents[i]) * tangents[i];
        normals[i] = safeNormalize(v, normals[i - 1]);
    }
    int ringsCount = closed ? n + 1 : n; // a closed tube repeats its first ring for the uv seam
    std::vector<float> along(ringsCount, 0.0f);
    // For a closed path this includes the span back to the start: a unit square has five rings, a
    // total of 4 and u steps of 0.25.
    for (int i = 1; i < ringsCount; ++i) along[i] = along[i - 1] + glm::length(point(i) - point(i - 1));
    float total = std::max(along.back(), 1e-6f);
    for (int i = 0; i < ringsCount; ++i) {
        int k = i % n;
        glm::vec3 t = tangents[k], nn = normals[k], bb = glm::cross(t, nn);
        for (int s = 0; s <= sides; ++s) {
            float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(sides);
            glm::vec3 dir = std::cos(a) * nn + std::sin(a) * bb;
            glm::vec3 normal = dir;
            // All vertices of a pointed end share one position, so they take the direction away
            // from the tube instead of a sideways one.
            if (!closed && radii[k] < 1e-7f) normal = k == 0 ? -t : t;
            b.vertex(points[k] + dir * radii[k], normal,
                     glm::vec2(along[i] / total, static_cast<float>(s) / static_cast<float>(sides)));
        }
    }
    auto at = [&](int i, int s) { return static_cast<std::uint32_t>(i * (sides + 1) + s); };
    for (int i = 0; i + 1 < ringsCount; ++i) {
        // As in lathe, the triangle with two corners on a zero-radius ring is left out.
        bool low = radii[i % n] < 1e-7f, high = radii[(i + 1) % n] < 1e-7f;
        for (int s = 0; s < sides; ++s) {
            if (!low) b.triangle(at(i, s), at(i, s + 1), at(i + 1, s));
            if (!high) b.triangle(at(i, s + 1), at(i + 1, s + 1), at(i + 1, s));
        }
    }
    if (!closed) {
        for (int end = 0; end < 2; ++end) {
            int k = end == 0 ? 0 : n - 1;
            if (radii[k] < 1e-7f) continue;
            glm::vec3 t = tangents[k], nn = normals[k], bb = glm::cross(t, nn);
            glm::vec3 capNormal = end == 0 ? -t : t;
            // The caps get their own vertices because their normals point along the tube, while
            // the wall's point sideways. They use the same angles as the wall, so the rims meet
            // exactly.
            std::uint32_t centre = b.vertex(points[k], capNormal, glm::vec2(0.5f));
            std::uint32_t rim = static_cast<std::uint32_t>(b.positions.size());
            for (int s = 0; s <= sides; ++s) {
                float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(sides);
                b.vertex(points[k] + (std::cos(a) * nn + std::sin(a) * bb) * radii[k], capNormal,
                         glm::vec2(0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)));
            }
            for (int s = 0; s < sides; ++s) {
                // The two ends face opposite ways, so the start cap reverses the corner order to
                // keep facing out.
                if (end == 0)
                    b.triangle(centre, rim + s + 1, rim + s);
                else
                    b.triangle(centre, rim + s, rim + s + 1);
            }
        }
    }
    return b.finish("tube");
}

engine::Mesh transformed(const engine::Mesh& mesh, const glm::mat4& matrix) {
    // The inverse transpose keeps normals square to the surface under uneven scaling: doubling x
    // turns (0.707, 0.707, 0) into (0.447, 0.894, 0) once normalized. The matrix must be
    // invertible, and as the index order is copied unchanged, outward winding holds only for a
    // matrix that does not mirror.
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(matrix)));
    std::vector<glm::vec3> positions = mesh.positions();
    std::vector<glm::vec3> normals = mesh.normals();
    for (auto& p : positions) p = glm::vec3(matrix * glm::vec4(p, 1.0f));
    for (auto& n : normals) n = safeNormalize(normalMatrix * n, glm::vec3(0.0f));
    engine::Mesh out;
    out.name = mesh.name;
    out.setData(std::move(positions), std::move(normals), mesh.uv(), mesh.triangles());
    return out;
}

void append(engine::Mesh& into, const engine::Mesh& part, const glm::mat4& matrix) {
    engine::Mesh moved = transformed(part, matrix);
    std::vector<glm::vec3> positions = into.positions();
    std::vector<glm::vec3> normals = into.normals();
    std::vector<glm::vec2> uv = into.uv();
    std::vector<std::uint32_t> triangles = into.triangles();
    // Read before the new positions go in, since the added triangles count from here: with 10
    // vertices present, the part's index 3 becomes 13.
    auto offset = static_cast<std::uint32_t>(positions.size());
    positions.insert(positions.end(), moved.positions().begin(), moved.positions().end());
    normals.insert(normals.end(), moved.normals().begin(), moved.normals().end());
    uv.insert(uv.end(), moved.uv().begin(), moved.uv().end());
    for (std::uint32_t index : moved.triangles()) triangles.push_back(index + offset);
    into.setData(std::move(positions), std::move(normals), std::move(uv), std::move(triangles));
}

// Moves vertices without touching the triangles or texture coordinates. Vertices sharing a
// position stay together as long as move depends on nothing but its argument. The normals are
// rebuilt last because they follow from the new positions.
void deform(engine::Mesh& mesh, const std::function<glm::vec3(glm::vec3)>& move) {
    std::vector<glm::vec3> positions = mesh.positions();
    for (auto& p : positions) p = move(p);
    mesh.setPositions(std::move(positions));
    mesh.recalculateNormals();
}

// The matrix acts on a point in reverse order: scale, turn about z, x and y, then shift. With
// position (5, 0, 0), a y turn of 90 degrees and scale 2, the point (1, 0, 0) goes to (2, 0, 0),
// (0, 0, -2) and finally (5, 0, -2).
glm::mat4 place(const glm::vec3& position, const glm::vec3& eulerDegrees, const glm::vec3& scale) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
    m = glm::rotate(m, glm::radians(eulerDegrees.y), glm::vec3(0, 1, 0));
    m = glm::rotate(m, glm::radians(eulerDegrees.x), glm::vec3(1, 0, 0));
    m = glm::rotate(m, glm::radians(eulerDegrees.z), glm::vec3(0, 0, 1));
    return glm::scale(m, scale);
}

} // namespace art::ShapeKit
