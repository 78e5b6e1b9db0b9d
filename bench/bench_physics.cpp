// Mesh collider speed against Bullet's btBvhTriangleMeshShape: one ray cast, and one erase step
// (drop one triangle, refresh the collider), on the same ~1,000-triangle tooth-like mesh.
#include "engine/core/Random.h"
#include "engine/mesh/MeshBuilders.h"
#include "engine/physics/Shape.h"

#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Times the engine's mesh collider and Bullet's on the same tooth mesh, pose and rays. The mesh,
// the pose and the ray list are built once on first use and shared by the benchmarks and by
// countDisagreements. The three erase benchmarks draw from the same seed and refill at the same
// count, so they go through the same mesh sizes. main checks first that both colliders agree, then
// runs the benchmarks through RecordingReporter, and printRatio finally looks up the recorded
// times by function name, so renaming a benchmark means changing the strings in main too.
constexpr int kRayCount = 256;
constexpr float kRayLength = 10.0f;
// Erasing starts again from the full mesh when this few triangles are left, so the sizes stay tooth-like.
constexpr std::size_t kRefillBelow = 600;

// A crown with four cusps on top of a tapering root: 1,024 triangles.
Mesh toothMesh() {
    Mesh m = MeshBuilders::uvSphere(0.5f, 32, 17);
    std::vector<glm::vec3> p = m.positions();
    for (glm::vec3& v : p) {
        const float phi = std::atan2(v.z, v.x);
        // The sphere's radius is 0.5, so doubling y gives 0 to 1. crown is zero in the lower half
        // and root in the upper, so each vertex is shaped by one of them at most.
        const float crown = std::max(v.y, 0.0f) * 2.0f;
        const float root = std::max(-v.y, 0.0f) * 2.0f;
        // cos(4 phi) peaks four times around the tooth, which makes the four cusps. At y = 0.25
        // and phi = 0, crown is 0.5, radial is 1.06 and the new y is 0.4 + 0.025 = 0.425. At the
        // root's tip radial falls to 0.55.
        const float radial = (1.0f + 0.12f * crown * std::cos(4.0f * phi)) * (1.0f - 0.45f * root);
        v = {v.x * radial, v.y * 1.6f + 0.05f * crown * std::cos(4.0f * phi), v.z * radial};
    }
    m.setPositions(p);
    // The normals still belong to the round sphere until they are computed again from the moved
    // vertices.
    m.recalculateNormals();
    return m;
}

const Mesh& tooth() {
    static const Mesh mesh = toothMesh();
    return mesh;
}

const glm::mat4& toothToWorld() {
    // A turned and shifted pose makes both colliders carry each ray into mesh space. It has no
    // scale, because toBullet copies it into a btTransform, which is meant for rigid poses.
    static const glm::mat4 m = glm::rotate(glm::translate(glm::mat4(1.0f), {0.3f, 2.9f, 1.2f}),
                                           glm::radians(35.0f), glm::normalize(glm::vec3(0.2f, 1.0f, 0.1f)));
    return m;
}

// Rays from a sphere around the tooth towards points inside its box: most hit, some graze past.
const std::vector<Ray>& rays() {
    static const std::vector<Ray> list = [] {
        std::vector<Ray> out;
        // The fixed seed gives the same rays in each run, so timings can be compared between runs.
        Random random(2024);
        const glm::vec3 centre(toothToWorld() * glm::vec4(0, 0, 0, 1));
        for (int i = 0; i < kRayCount; ++i) {
            const float u = random.unit() * 2.0f - 1.0f, a = random.unit() * 6.2831853f;
            // A uniform height u with a uniform angle a spreads the points evenly over the sphere;
            // two uniform angles would crowd them at the poles.
            const glm::vec3 onSphere(std::sqrt(1 - u * u) * std::cos(a), u,
                                     std::sqrt(1 - u * u) * std::sin(a));
            // The targets fill a box around the centre reaching 0.45 sideways and 0.72 up and
            // down, along the world's axes. Origins lie 3 from the centre, so a ray of length 10
            // passes right through the tooth.
            const glm::vec3 target =
                centre +
                glm::vec3(random.unit() - 0.5f, (random.unit() - 0.5f) * 1.6f, random.unit() - 0.5f) * 0.9f;
            const glm::vec3 origin = centre + onSphere * 3.0f;
            out.emplace_back(origin, target - origin);
        }
        return out;
    }();
    return list;
}

btTransform toBullet(const glm::mat4& m) {
    btTransform t;
    // glm indexes by column and then row, while btMatrix3x3 takes its values row by row. So
    // m[1][0], second column and first row, comes second.
    t.setBasis(btMatrix3x3(m[0][0], m[1][0], m[2][0], m[0][1], m[1][1], m[2][1], m[0][2], m[1][2], m[2][2]));
    t.setOrigin(btVector3(m[3][0], m[3][1], m[3][2]));
    return t;
}

// Bullet's mesh collider over an index list it does not own.
struct BulletMesh {
    // Bullet keeps the addresses of these buffers and not copies. The vertices must not grow after
    // the constructor, and the indices may be replaced only through rebuild. Members are destroyed
    // from the last to the first, so the object and the shape go before the data they point to.
    std::vector<btScalar> vertices;
    std::vector<std::uint32_t> indices;
    std::unique_ptr<btTriangleIndexVertexArray> array;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
    btCollisionObject object;

    explicit BulletMesh(const Mesh& mesh) {
        for (const glm::vec3& p : mesh.positions()) vertices.insert(vertices.end(), {p.x, p.y, p.z});
        rebuild(mesh.triangles());
        object.setWorldTransform(toBullet(toothToWorld()));
    }
    void rebuild(std::vector<std::uint32_t> list) {
        // The old shape goes first, since it refers to the array and indices replaced below. The
        // object holds the old pointer until setCollisionShape at the end, so nothing may cast a
        // ray in between.
        shape.reset();
        indices = std::move(list);
        btIndexedMesh part;
        part.m_numTriangles = static_cast<int>(indices.size() / 3);
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
        part.m_triangleIndexStride = 3 * sizeof(std::uint32_t);
        part.m_numVertices = static_cast<int>(vertices.size() / 3);
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices.data());
        part.m_vertexStride = 3 * sizeof(btScalar);
        // The declared types must match the buffers: 32-bit indices, and vertices in single
        // precision, which btScalar is in a Bullet build without double precision.
        part.m_indexType = PHY_INTEGER;
        part.m_vertexType = PHY_FLOAT;
        array = std::make_unique<btTriangleIndexVertexArray>();
        array->addIndexedMesh(part, PHY_INTEGER);
        // The two flags ask for quantized boxes and for building the tree at once, so each rebuild
        // pays for a whole new tree.
        shape = std::make_unique<btBvhTriangleMeshShape>(array.get(), true, true);
        object.setCollisionShape(shape.get());
    }
};

// Closest hit with the triangle index, as a collider ray cast reports it.
struct ClosestTriangleCallback : btCollisionWorld::ClosestRayResultCallback {
    int triangleIndex = -1;
    ClosestTriangleCallback(const btVector3& from, const btVector3& to)
        : ClosestRayResultCallback(from, to) {}
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // Bullet reports a triangle when it is nearer than the closest hit so far, so the index
        // stored last belongs to the closest hit.
        triangleIndex = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
};

std::optional<std::pair<int, float>> bulletRay(BulletMesh& bullet, const Ray& ray) {
    const btVector3 from(ray.origin.x, ray.origin.y, ray.origin.z);
    const glm::vec3 end = ray.getPoint(kRayLength);
    const btVector3 to(end.x, end.y, end.z);
    btTransform fromT, toT;
    fromT.setIdentity();
    fromT.setOrigin(from);
    toT.setIdentity();
    toT.setOrigin(to);
    ClosestTriangleCallback callback(from, to);
    btCollisionWorld::rayTestSingle(fromT, toT, &bullet.object, bullet.shape.get(),
                                    bullet.object.getWorldTransform(), callback);
    if (!callback.hasHit()) return std::nullopt;
    // The fraction runs from 0 to 1 along the segment: 0.25 of a length of 10 is a distance of
    // 2.5, the measure that countDisagreements compares.
    return std::make_pair(callback.triangleIndex, callback.m_closestHitFraction * kRayLength);
}

// The game's removal: copy every entry but triangle k's three into a new list.
std::vector<std::uint32_t> withoutTriangle(const std::vector<std::uint32_t>& list, std::size_t k) {
    std::vector<std::uint32_t> out;
    // The list must hold at least one triangle, or the unsigned subtraction wraps round to a huge
    // size. For k = 2 the loop leaves out entries 6 to 8 and keeps the order of the rest.
    out.reserve(list.size() - 3);
    for (std::size_t i = 0; i < list.size(); i += 3) {
        if (i == 3 * k) continue;
        out.insert(out.end(), {list[i], list[i + 1], list[i + 2]});
    }
    return out;
}

void BM_RayCast_Ours(benchmark::State& state) {
    const Shape shape = TriangleMeshShape(tooth());
    const auto& list = rays();
    std::size_t i = 0;
    for (auto _ : state) {
        // The index wraps round the ray list, so the reported time is a mean over hits and misses
        // alike.
        auto hit = raycast(shape, toothToWorld(), list[i++ % list.size()], kRayLength);
        benchmark::DoNotOptimize(hit);
    }
}

void BM_RayCast_Bullet(benchmark::State& state) {
    BulletMesh bullet(tooth());
    const auto& list = rays();
    std::size_t i = 0;
    for (auto _ : state) {
        auto hit = bulletRay(bullet, list[i++ % list.size()]);
        benchmark::DoNotOptimize(hit);
    }
}

// Refreshing the collider the mesh already has.
void BM_EraseStep_Ours(benchmark::State& state) {
    Mesh mesh = tooth();
    TriangleMeshShape shape(mesh);
    Random random(5);
    for (auto _ : state) {
        // From 1,024 triangles it takes 425 steps to get to 599 and trigger a refill. The refill
        // is kept out of the timing, and the collider is refreshed with the mesh so that the two
        // stay in step.
        if (mesh.triangleCount() < kRefillBelow) {
            state.PauseTiming();
            mesh = tooth();
            shape.refresh(mesh);
            state.ResumeTiming();
        }
        const auto k = static_cast<std::size_t>(random.below(static_cast<int>(mesh.triangleCount())));
        mesh.setTriangles(withoutTriangle(mesh.triangles(), k));
        shape.refresh(mesh);
        benchmark::DoNotOptimize(shape);
    }
}

// What the erasing tools do: drop the old collider and make a new one over the current mesh.
void BM_EraseStep_OursNewCollider(benchmark::State& state) {
    Mesh mesh = tooth();
    auto shape = std::make_unique<Shape>(TriangleMeshShape(mesh));
    Random random(5);
    for (auto _ : state) {
        if (mesh.triangleCount() < kRefillBelow) {
            state.PauseTiming();
            // The collider is not renewed here, because the step below replaces it before anything
            // uses it.
            mesh = tooth();
            state.ResumeTiming();
        }
        const auto k = static_cast<std::size_t>(random.below(static_cast<int>(mesh.triangleCount())));
        mesh.setTriangles(withoutTriangle(mesh.triangles(), k));
        // Freeing the old collider is part of what is timed, and it happens before the new one is
        // built.
        shape.reset();
        shape = std::make_unique<Shape>(TriangleMeshShape(mesh));
        benchmark::DoNotOptimize(shape);
    }
}

void BM_EraseStep_Bullet(benchmark::State& state) {
    BulletMesh bullet(tooth());
    Random random(5);
    for (auto _ : state) {
        if (bullet.indices.size() / 3 < kRefillBelow) {
            state.PauseTiming();
            bullet.rebuild(tooth().triangles());
            state.ResumeTiming();
        }
        const auto k = static_cast<std::size_t>(random.below(static_cast<int>(bullet.indices.size() / 3)));
        // withoutTriangle finishes its new list before rebuild replaces the indices it was read
        // from. Its copying is timed in all three erase benchmarks.
        bullet.rebuild(withoutTriangle(bullet.indices, k));
        benchmark::DoNotOptimize(bullet.shape);
    }
}

BENCHMARK(BM_RayCast_Ours)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_RayCast_Bullet)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_EraseStep_Ours)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_EraseStep_OursNewCollider)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_EraseStep_Bullet)->Unit(benchmark::kNanosecond);

// Keeps each benchmark's time per iteration (the median when repetitions are asked for).
class RecordingReporter : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> nanoseconds;

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // The bare function name leaves out suffixes for arguments and repetitions, so
            // printRatio can look it up as written in the source.
            const std::string name = run.run_name.function_name;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            // Without repetitions the last run's time stands. Once a median is recorded, single
            // runs no longer overwrite it.
            if (run.run_type == Run::RT_Iteration && !medians_.count(name))
                nanoseconds[name] = run.GetAdjustedRealTime() * scaleToNs(run.time_unit);
            if (median) {
                medians_[name] = true;
                nanoseconds[name] = run.GetAdjustedRealTime() * scaleToNs(run.time_unit);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

  private:
    static double scaleToNs(benchmark::TimeUnit unit) {
        switch (unit) {
        case benchmark::kSecond: return 1e9;
        case benchmark::kMillisecond: return 1e6;
        case benchmark::kMicrosecond: return 1e3;
        default: return 1.0;
        }
    }
    std::map<std::string, bool> medians_;
};

// Both colliders must agree on what each ray hits, or the timings compare different work.
int countDisagreements() {
    BulletMesh bullet(tooth());
    const Shape ours = TriangleMeshShape(tooth());
    int disagreements = 0;
    for (const Ray& ray : rays()) {
        const auto a = raycast(ours, toothToWorld(), ray, kRayLength);
        const auto b = bulletRay(bullet, ray);
        if (a.has_value() != b.has_value()) {
            ++disagreements;
        } else if (a && (a->triangleIndex != b->first || std::fabs(a->distance - b->second) > 1e-3f)) {
            ++disagreements;
        }
    }
    return disagreements;
}

void printRatio(const char* label, const RecordingReporter& r, const char* numerator,
                const char* denominator) {
    const auto n = r.nanoseconds.find(numerator), d = r.nanoseconds.find(denominator);
    // A benchmark left out by a command line filter has no entry, and its ratio prints as n/a.
    // Otherwise 3000 ns over 1500 ns prints 2.00.
    if (n == r.nanoseconds.end() || d == r.nanoseconds.end() || d->second <= 0.0) {
        std::printf("%s: n/a\n", label);
        return;
    }
    std::printf("%s: %.2f\n", label, n->second / d->second);
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // A disagreement only warns, and the timings still run; the message goes to stderr, apart from
    // the results.
    if (const int bad = countDisagreements(); bad > 0)
        std::fprintf(stderr, "warning: %d of %d rays hit differently in Bullet\n", bad, kRayCount);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::fflush(stdout);
    // The tools drop and re-add the collider each erasing frame, so that variant is the one compared.
    printRatio("erase speed-up over Bullet", reporter, "BM_EraseStep_Bullet", "BM_EraseStep_OursNewCollider");
    // Here our time is on top, so a value below 1 means we are faster; in the erase ratio above,
    // that is a value over 1.
    printRatio("ray cast time / Bullet's", reporter, "BM_RayCast_Ours", "BM_RayCast_Bullet");
    return 0;
}
