// Builds the tooth models from per-kind silhouettes swept with rounded-square cross sections.
#include "scenes/art/ToothMesh.h"

#include "engine/core/Random.h"
#include "scenes/art/ParametricSurface.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>

namespace art {

namespace {

// One station of a tooth's silhouette: half width (x), half depth (z), height, and how square the cross
// section is (2 round, higher boxier).
struct ProfileKey {
    float halfWidth;
    float halfDepth;
    float y;
    float squareness;
};

struct KindShape {
    std::vector<ProfileKey> keys;
    int columns;
    int rows;
    float cusps; // height of the four molar cusps round the top
};

const KindShape& shapeOf(ToothKind kind) {
    static const KindShape incisor{{{0.000f, 0.000f, -0.300f, 2.2f},
                                    {0.050f, 0.045f, -0.285f, 2.2f},
                                    {0.095f, 0.080f, -0.200f, 2.3f},
                                    {0.130f, 0.100f, -0.080f, 2.5f},
                                    {0.155f, 0.110f, 0.020f, 2.6f},
                                    {0.185f, 0.110f, 0.140f, 2.8f},
                                    {0.200f, 0.095f, 0.280f, 3.0f},
                                    {0.200f, 0.078f, 0.390f, 3.3f},
                                    {0.180f, 0.060f, 0.455f, 3.5f},
                                    {0.110f, 0.038f, 0.490f, 3.5f},
                                    {0.000f, 0.000f, 0.500f, 3.5f}},
                                   18,
                                   14,
                                   0.0f};
    static const KindShape canine{{{0.000f, 0.000f, -0.340f, 2.2f},
                                   {0.050f, 0.045f, -0.320f, 2.2f},
                                   {0.095f, 0.080f, -0.220f, 2.3f},
                                   {0.130f, 0.105f, -0.080f, 2.4f},
                                   {0.150f, 0.115f, 0.020f, 2.5f},
                                   {0.180f, 0.120f, 0.150f, 2.6f},
                                   {0.190f, 0.112f, 0.280f, 2.7f},
                                   {0.160f, 0.095f, 0.400f, 2.6f},
                                   {0.100f, 0.062f, 0.490f, 2.4f},
                                   {0.040f, 0.028f, 0.540f, 2.2f},
                                   {0.000f, 0.000f, 0.555f, 2.2f}},
                                  18,
                                  15,
                                  0.0f};
    static const KindShape molar{{{0.000f, 0.000f, -0.260f, 2.2f},
                                  {0.070f, 0.060f, -0.250f, 2.2f},
                                  {0.140f, 0.110f, -0.170f, 2.4f},
                                  {0.180f, 0.140f, -0.060f, 2.6f},
                                  {0.200f, 0.150f, 0.020f, 2.8f},
                                  {0.235f, 0.165f, 0.130f, 3.0f},
                                  {0.245f, 0.170f, 0.240f, 3.2f},
                                  {0.235f, 0.162f, 0.320f, 3.4f},
                                  {0.200f, 0.140f, 0.370f, 3.4f},
                                  {0.120f, 0.090f, 0.385f, 3.0f},
                                  {0.000f, 0.000f, 0.370f, 2.6f}},
                                 20,
                                 14,
                                 0.022f};
    switch (kind) {
    case ToothKind::Incisor: return incisor;
    case ToothKind::Canine: return canine;
    case ToothKind::Molar: return molar;
    }
    return incisor;
}

ProfileKey catmullRom(const std::vector<ProfileKey>& keys, float s) {
    const int last = static_cast<int>(keys.size()) - 1;
    s = std::clamp(s, 0.0f, static_cast<float>(last));
    const int i = std::min(static_cast<int>(s), last - 1);
    const float t = s - static_cast<float>(i);
    const auto at = [&](int k) { return keys[static_cast<std::size_t>(std::clamp(k, 0, last))]; };
    const ProfileKey p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
    const auto cr = [t](float a, float b, float c, float d) {
        return 0.5f * ((2.0f * b) + (-a + c) * t + (2.0f * a - 5.0f * b + 4.0f * c - d) * t * t +
                       (-a + 3.0f * b - 3.0f * c + d) * t * t * t);
    };
    return {std::max(0.0f, cr(p0.halfWidth, p1.halfWidth, p2.halfWidth, p3.halfWidth)),
            std::max(0.0f, cr(p0.halfDepth, p1.halfDepth, p2.halfDepth, p3.halfDepth)),
            cr(p0.y, p1.y, p2.y, p3.y), cr(p0.squareness, p1.squareness, p2.squareness, p3.squareness)};
}

// The silhouette resampled so that equal steps of v are equal lengths along it: even triangles.
class EvenProfile {
  public:
    explicit EvenProfile(const std::vector<ProfileKey>& keys) {
        const int samples = 400;
        const float span = static_cast<float>(keys.size() - 1);
        float length = 0.0f;
        ProfileKey previous = catmullRom(keys, 0.0f);
        for (int k = 0; k <= samples; ++k) {
            const ProfileKey key = catmullRom(keys, span * static_cast<float>(k) / samples);
            if (k > 0) {
                const float dr =
                    0.5f * ((key.halfWidth + key.halfDepth) - (previous.halfWidth + previous.halfDepth));
                length += std::sqrt(dr * dr + (key.y - previous.y) * (key.y - previous.y));
            }
            dense_.push_back(key);
            lengths_.push_back(length);
            previous = key;
        }
    }
    ProfileKey at(float v) const {
        const float target = std::clamp(v, 0.0f, 1.0f) * lengths_.back();
        const auto it = std::lower_bound(lengths_.begin(), lengths_.end(), target);
        const std::size_t i = static_cast<std::size_t>(std::max<std::ptrdiff_t>(it - lengths_.begin(), 1));
        const float span = lengths_[i] - lengths_[i - 1];
        const float w = span > 0.0f ? (target - lengths_[i - 1]) / span : 0.0f;
        const ProfileKey& a = dense_[i - 1];
        const ProfileKey& b = dense_[i];
        return {a.halfWidth + (b.halfWidth - a.halfWidth) * w, a.halfDepth + (b.halfDepth - a.halfDepth) * w,
                a.y + (b.y - a.y) * w, a.squareness + (b.squareness - a.squareness) * w};
    }

  private:
    std::vector<ProfileKey> dense_;
    std::vector<float> lengths_;
};

float signedPow(float x, float e) { return std::copysign(std::pow(std::abs(x), e), x); }

// A lumpy closed blob around the origin with the given radii: the grindable pieces and cavity discs.
engine::Mesh lumpyBlob(const char* name, glm::vec3 radii, float lumpiness, std::uint64_t seed, int columns,
                       int rows) {
    engine::Random random(seed);
    std::array<float, 4> phase{};
    for (float& p : phase) p = random.unit() * glm::two_pi<float>();
    engine::Mesh mesh = parametricSurface(
        name, columns, rows,
        [&](float u, float v) {
            const float theta = glm::two_pi<float>() * u;
            const float phi = glm::pi<float>() * v;
            const float lump =
                1.0f +
                lumpiness * (0.6f * std::sin(3.0f * theta + phase[0]) * std::sin(2.0f * phi + phase[1]) +
                             0.4f * std::sin(5.0f * theta + phase[2]) * std::sin(3.0f * phi + phase[3]));
            const glm::vec3 dir(std::sin(phi) * std::cos(theta), -std::cos(phi),
                                std::sin(phi) * std::sin(theta));
            return radii * dir * lump;
        },
        {true, true, true});
    orientTriangles(mesh, [](glm::vec3 p) { return p; });
    return mesh;
}

// The vertex furthest out from `origin` in `direction` (by angle), with its normal.
SurfacePoint extremePoint(const engine::Mesh& mesh, glm::vec3 origin, glm::vec3 direction) {
    direction = glm::normalize(direction);
    SurfacePoint best;
    float bestScore = -2.0f;
    for (std::size_t i = 0; i < mesh.vertexCount(); ++i) {
        const glm::vec3 d = mesh.positions()[i] - origin;
        if (glm::length(d) < 1e-6f) continue;
        const float score = glm::dot(glm::normalize(d), direction);
        if (score > bestScore) {
            bestScore = score;
            best = {mesh.positions()[i], mesh.normals()[i]};
        }
    }
    return best;
}

PartPose poseAt(glm::vec3 position, glm::vec3 facingDirection) {
    PartPose pose;
    pose.position = position;
    pose.rotation = glm::quat_cast(glm::mat3(facing(facingDirection)));
    return pose;
}

float meanSize(const engine::Mesh& mesh) {
    const glm::vec3 size = mesh.bounds().size();
    return (size.x + size.y + size.z) / 3.0f;
}

} // namespace

ToothKind ToothKindAt(int position) {
    switch (((position % kTeethPerJaw) + kTeethPerJaw) % kTeethPerJaw) {
    case 0:
    case 5: return ToothKind::Molar;
    case 1:
    case 4: return ToothKind::Canine;
    default: return ToothKind::Incisor;
    }
}

bool IsUpperTooth(int position) { return position < kTeethPerJaw; }

bool HasShapedVariant(int position) {
    return position == 0 || position == 5 || position == 6 || position == 11;
}

std::uint64_t ToothSeedAt(int position) {
    return 0x70071ull + static_cast<std::uint64_t>(position) * 7919ull;
}

engine::Mesh MakeToothMesh(ToothKind kind, std::uint64_t seed) {
    const KindShape& shape = shapeOf(kind);
    const EvenProfile profile(shape.keys);
    engine::Random random(seed);
    // Small per-tooth differences so a row of teeth looks hand made, not stamped.
    const float widthScale = 1.0f + (random.unit() - 0.5f) * 0.06f;
    const float heightScale = 1.0f + (random.unit() - 0.5f) * 0.05f;
    const float lean = (random.unit() - 0.5f) * 0.03f;
    const float crownTop = shape.keys.back().y;

    engine::Mesh mesh = parametricSurface(
        "Tooth", shape.columns, shape.rows,
        [&](float u, float v) {
            const ProfileKey key = profile.at(v);
            const float theta = glm::two_pi<float>() * u;
            const float c = std::cos(theta), s = std::sin(theta);
            const float e = 2.0f / key.squareness;
            // The front face bulges a little more than the back, as real crowns do.
            const float depth = key.halfDepth * (s > 0.0f ? 1.08f : 0.92f);
            glm::vec3 p(key.halfWidth * widthScale * signedPow(c, e), key.y * heightScale,
                        depth * signedPow(s, e));
            if (shape.cusps > 0.0f && v > 0.78f) {
                const float band = std::sin(glm::pi<float>() * (v - 0.78f) / 0.22f);
                p.y += shape.cusps * band * std::cos(4.0f * theta + glm::quarter_pi<float>() * 4.0f);
            }
            const float h = std::max(key.y, 0.0f) / crownTop;
            p.x += lean * h * h;
            return p;
        },
        {true, true, true});
    orientTriangles(mesh, [](glm::vec3 p) { return p - glm::vec3(0.0f, 0.1f, 0.0f); });
    mesh.name = kind == ToothKind::Molar    ? "ToothMolar"
                : kind == ToothKind::Canine ? "ToothCanine"
                                            : "ToothIncisor";
    return mesh;
}

namespace {

// The surface's u runs once around the tooth with the outer face centred at u = 0.25. The paint grid covers
// the whole texture and the brush only ever meets the outer face, so the outer half is spread over all of u
// and the inner half mirrors it: every paint cell can be reached, and the map stays seamless.
void spreadOuterFaceOverTexture(engine::Mesh& mesh) {
    std::vector<glm::vec2> uv = mesh.uv();
    for (glm::vec2& t : uv) {
        float d = t.x - 0.25f;
        d -= std::floor(d + 0.5f); // -0.5 .. 0.5 from the outer face's middle
        const float side = d < 0.0f ? -1.0f : 1.0f;
        t.x = std::abs(d) <= 0.25f ? 0.5f + 2.0f * d : 0.5f + 2.0f * side * (0.5f - std::abs(d));
    }
    mesh.setUV(std::move(uv));
}

} // namespace

engine::Mesh MakeToothMeshAt(int position) {
    engine::Mesh mesh = MakeToothMesh(ToothKindAt(position), ToothSeedAt(position));
    spreadOuterFaceOverTexture(mesh);
    return mesh;
}

engine::Mesh MakeDirtLayerMesh(const engine::Mesh& toothMesh) {
    engine::Mesh dirt = toothMesh;
    dirt.name = toothMesh.name + "Dirt";
    offsetAlongNormals(dirt, 0.03f * meanSize(toothMesh));
    return dirt;
}

SurfacePoint LabialPoint(const engine::Mesh& toothMesh, float y) {
    // The first surface hit by a ray from in front of the tooth along -z, at x = 0 and that height.
    const glm::vec3 origin(0.0f, y, toothMesh.bounds().max.z + 1.0f);
    const glm::vec3 dir(0.0f, 0.0f, -1.0f);
    const auto& p = toothMesh.positions();
    const auto& n = toothMesh.normals();
    const auto& t = toothMesh.triangles();
    float bestT = 1e9f;
    SurfacePoint best{{0.0f, y, toothMesh.bounds().max.z}, {0.0f, 0.0f, 1.0f}};
    for (std::size_t k = 0; k + 2 < t.size(); k += 3) {
        const glm::vec3 &a = p[t[k]], &b = p[t[k + 1]], &c = p[t[k + 2]];
        const glm::vec3 e1 = b - a, e2 = c - a;
        const glm::vec3 h = glm::cross(dir, e2);
        const float det = glm::dot(e1, h);
        if (std::abs(det) < 1e-12f) continue;
        const glm::vec3 s = origin - a;
        const float u = glm::dot(s, h) / det;
        const glm::vec3 q = glm::cross(s, e1);
        const float v = glm::dot(dir, q) / det;
        if (u < 0.0f || v < 0.0f || u + v > 1.0f) continue;
        const float hit = glm::dot(e2, q) / det;
        if (hit <= 0.0f || hit >= bestT) continue;
        bestT = hit;
        const glm::vec3 normal = n[t[k]] * (1.0f - u - v) + n[t[k + 1]] * u + n[t[k + 2]] * v;
        best = {origin + dir * hit, glm::normalize(normal)};
    }
    return best;
}

std::optional<ShapedTooth> MakeShapedPieces(int position) {
    if (!HasShapedVariant(position)) return std::nullopt;
    ShapedTooth shaped;
    shaped.base = MakeToothMeshAt(position);
    shaped.base.name = "ShapedBase";
    const float top = shaped.base.bounds().max.y;
    const glm::vec3 crownCentre(0.0f, top * 0.5f, 0.0f);
    // One lump bulging over an upper corner of the crown, one on the front face: both where the tool's rays
    // from the front reach them.
    const float outerSide = (position % kTeethPerJaw) == 0 ? -1.0f : 1.0f;
    const SurfacePoint cornerA = extremePoint(shaped.base, crownCentre, {outerSide * 0.9f, 1.0f, 0.5f});
    const SurfacePoint faceB = extremePoint(shaped.base, crownCentre, {-outerSide * 0.35f, -0.15f, 1.0f});
    const glm::vec3 radiiA(0.13f, 0.11f, 0.12f);
    const glm::vec3 radiiB(0.12f, 0.10f, 0.09f);
    const std::uint64_t seed = ToothSeedAt(position);
    shaped.pieceA = lumpyBlob("ShapePieceA", radiiA, 0.16f, seed + 1, 14, 8);
    shaped.pieceB = lumpyBlob("ShapePieceB", radiiB, 0.16f, seed + 2, 14, 8);
    shaped.pieceAPose = poseAt(cornerA.position + cornerA.normal * radiiA.z * 0.3f, cornerA.normal);
    shaped.pieceBPose = poseAt(faceB.position + faceB.normal * radiiB.z * 0.35f, faceB.normal);

    // A lump vanishes once its share of indices, over the base's, drops below the threshold: after about
    // 40% of its triangles (a second or two at one per frame). The grinder only ever meets the half of a
    // lump that faces out of the mouth, so more than half could never be ground. Half a triangle of margin
    // keeps the comparison clear of float ties.
    const int pieceTriangles =
        static_cast<int>(std::min(shaped.pieceA.triangleCount(), shaped.pieceB.triangleCount()));
    shaped.trianglesToGrind = static_cast<int>(std::lround(pieceTriangles * 0.4));
    shaped.completionThreshold = (static_cast<float>(pieceTriangles - shaped.trianglesToGrind) + 0.5f) /
                                 static_cast<float>(shaped.base.triangleCount());
    return shaped;
}

CavityTooth MakeCavityMesh(int position) {
    CavityTooth cavity;
    cavity.tooth = MakeToothMeshAt(position);
    cavity.tooth.name = "CavityTooth";
    const float top = cavity.tooth.bounds().max.y;
    const SurfacePoint centre = LabialPoint(cavity.tooth, top * 0.55f);
    const float radius = 0.095f;
    const float depth = 0.035f;
    std::vector<glm::vec3> positions = cavity.tooth.positions();
    for (glm::vec3& p : positions) {
        const float d = glm::length(p - centre.position) / radius;
        if (d < 1.0f) p -= centre.normal * depth * (1.0f - d * d) * (1.0f - d * d);
    }
    cavity.tooth.setPositions(std::move(positions));
    weldedSmoothNormals(cavity.tooth);
    // Just inside the "Fill_Tooth" copy's surface, so the copy wins the depth test wherever they meet.
    offsetAlongNormals(cavity.tooth, -0.003f);

    cavity.cavity = lumpyBlob("Cavity", {0.068f, 0.056f, 0.012f}, 0.08f, ToothSeedAt(position) + 3, 14, 6);
    cavity.fill = lumpyBlob("CavityFill", {0.068f, 0.058f, 0.024f}, 0.03f, ToothSeedAt(position) + 4, 14, 6);
    cavity.cavityPose = poseAt(centre.position - centre.normal * depth * 0.55f, centre.normal);
    cavity.fillPose = poseAt(centre.position - centre.normal * depth * 0.45f, centre.normal);
    return cavity;
}

} // namespace art
