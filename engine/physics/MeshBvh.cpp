// Building the triangle tree (binned surface-area heuristic) and the process-wide cache of built trees.
#include "engine/physics/MeshBvh.h"

#include <algorithm>
#include <mutex>
#include <numeric>
#include <unordered_map>

namespace engine {

namespace {

constexpr std::uint32_t kLeafSize = 4;
constexpr int kBins = 12;
constexpr int kMaxDepth = 48; // keeps the traversal stack bounded even for odd inputs

} // namespace

MeshBvh::MeshBvh(const Mesh& mesh)
    : vertexRevision_(mesh.vertexRevision()), positions_(mesh.positions()), uv_(mesh.uv()) {
    const auto& tris = mesh.triangles();
    const std::uint32_t n = static_cast<std::uint32_t>(tris.size() / 3);
    builtTriangles_.resize(n);
    std::vector<glm::vec3> centroids(n);
    std::vector<Bounds> boxes(n);
    for (std::uint32_t t = 0; t < n; ++t) {
        const glm::uvec3 idx(tris[3 * t], tris[3 * t + 1], tris[3 * t + 2]);
        builtTriangles_[t] = idx;
        Bounds b;
        b.encapsulate(positions_[idx.x]);
        b.encapsulate(positions_[idx.y]);
        b.encapsulate(positions_[idx.z]);
        boxes[t] = b;
        centroids[t] = b.center();
    }
    std::vector<std::uint32_t> order(n);
    std::iota(order.begin(), order.end(), 0u);
    if (n > 0) {
        nodes_.reserve(2 * static_cast<std::size_t>(n));
        nodes_.emplace_back();
        struct Job {
            std::uint32_t node, first, count;
            int depth;
        };
        std::vector<Job> jobs{{0, 0, n, 0}};
        while (!jobs.empty()) {
            const Job job = jobs.back();
            jobs.pop_back();
            Bounds box;
            for (std::uint32_t i = job.first; i < job.first + job.count; ++i)
                box.encapsulate(boxes[order[i]]);
            nodes_[job.node].box = box;
            std::uint32_t split = 0;
            if (job.count > kLeafSize && job.depth < kMaxDepth)
                split = build(job.first, job.count, centroids, boxes, order);
            if (split == 0) {
                nodes_[job.node].first = job.first;
                nodes_[job.node].count = job.count;
                continue;
            }
            const std::uint32_t left = static_cast<std::uint32_t>(nodes_.size());
            nodes_.emplace_back();
            nodes_.emplace_back();
            nodes_[job.node].first = left;
            nodes_[job.node].count = 0;
            jobs.push_back({left, job.first, split, job.depth + 1});
            jobs.push_back({left + 1, job.first + split, job.count - split, job.depth + 1});
        }
    }
    slotTriangles_.resize(n);
    slotIndices_.resize(n);
    slotOfBuilt_.resize(n);
    for (std::uint32_t s = 0; s < n; ++s) {
        const glm::uvec3 idx = builtTriangles_[order[s]];
        slotIndices_[s] = idx;
        slotOfBuilt_[order[s]] = s;
        const glm::vec3& a = positions_[idx.x];
        slotTriangles_[s] = {a, positions_[idx.y] - a, positions_[idx.z] - a};
    }
}

// Partitions order[first, first + count) and returns the size of the left part; 0 means "make a leaf".
std::uint32_t MeshBvh::build(std::uint32_t first, std::uint32_t count, std::vector<glm::vec3>& centroids,
                             std::vector<Bounds>& boxes, std::vector<std::uint32_t>& order) {
    Bounds centroidBox;
    Bounds parentBox;
    for (std::uint32_t i = first; i < first + count; ++i) {
        centroidBox.encapsulate(centroids[order[i]]);
        parentBox.encapsulate(boxes[order[i]]);
    }
    const glm::vec3 extent = centroidBox.size();
    float bestCost = static_cast<float>(count) * parentBox.surfaceArea(); // cost of not splitting
    int bestAxis = -1, bestBin = 0;
    for (int axis = 0; axis < 3; ++axis) {
        if (extent[axis] <= 0.0f) continue;
        Bounds binBox[kBins];
        std::uint32_t binCount[kBins] = {};
        const float scale = static_cast<float>(kBins) / extent[axis];
        for (std::uint32_t i = first; i < first + count; ++i) {
            const std::uint32_t t = order[i];
            int b = static_cast<int>((centroids[t][axis] - centroidBox.min[axis]) * scale);
            b = std::clamp(b, 0, kBins - 1);
            binBox[b].encapsulate(boxes[t]);
            ++binCount[b];
        }
        // Sweep from the right to know each split's right side, then from the left.
        float rightArea[kBins] = {};
        std::uint32_t rightCount[kBins] = {};
        Bounds acc;
        std::uint32_t accCount = 0;
        for (int b = kBins - 1; b > 0; --b) {
            acc.encapsulate(binBox[b]);
            accCount += binCount[b];
            rightArea[b] = acc.surfaceArea();
            rightCount[b] = accCount;
        }
        acc = Bounds{};
        accCount = 0;
        for (int b = 0; b < kBins - 1; ++b) {
            acc.encapsulate(binBox[b]);
            accCount += binCount[b];
            if (accCount == 0 || rightCount[b + 1] == 0) continue;
            const float cost = static_cast<float>(accCount) * acc.surfaceArea() +
                               static_cast<float>(rightCount[b + 1]) * rightArea[b + 1];
            if (cost < bestCost) {
                bestCost = cost;
                bestAxis = axis;
                bestBin = b;
            }
        }
    }
    const auto begin = order.begin() + first;
    const auto end = begin + count;
    if (bestAxis < 0) {
        // No split beats a leaf by area; still split big groups by the median so leaves stay small.
        if (count <= 2 * kLeafSize) return 0;
        int axis = 0;
        if (extent.y > extent[axis]) axis = 1;
        if (extent.z > extent[axis]) axis = 2;
        const std::uint32_t half = count / 2;
        std::nth_element(begin, begin + half, end, [&](std::uint32_t a, std::uint32_t b) {
            return centroids[a][axis] < centroids[b][axis];
        });
        return half;
    }
    const float scale = static_cast<float>(kBins) / extent[bestAxis];
    const auto mid = std::partition(begin, end, [&](std::uint32_t t) {
        const int b = std::clamp(
            static_cast<int>((centroids[t][bestAxis] - centroidBox.min[bestAxis]) * scale), 0, kBins - 1);
        return b <= bestBin;
    });
    return static_cast<std::uint32_t>(mid - begin);
}

std::shared_ptr<const MeshBvh> MeshBvh::shared(const Mesh& mesh, bool rebuild) {
    // The erasing tools drop a collider and add a new one every frame, often after the last owner of the
    // tree is gone; the most recent trees are therefore kept alive here, older ones only while in use.
    constexpr std::size_t kKeptAlive = 32;
    static std::mutex mutex;
    static std::unordered_map<std::uint64_t, std::weak_ptr<const MeshBvh>> cache;
    static std::vector<std::shared_ptr<const MeshBvh>> recent; // most recently used last
    std::lock_guard<std::mutex> lock(mutex);
    const auto keep = [](const std::shared_ptr<const MeshBvh>& bvh) {
        const auto at = std::find(recent.begin(), recent.end(), bvh);
        if (at != recent.end()) {
            std::rotate(at, at + 1, recent.end());
            return;
        }
        if (recent.size() == kKeptAlive) recent.erase(recent.begin());
        recent.push_back(bvh);
    };
    auto it = cache.find(mesh.vertexRevision());
    if (it != cache.end() && !rebuild) {
        if (auto alive = it->second.lock()) {
            keep(alive);
            return alive;
        }
    }
    auto built = std::make_shared<const MeshBvh>(mesh);
    if (it != cache.end()) {
        // The replaced tree stays with the shapes that hold it; only the cache lets go of it.
        if (auto old = it->second.lock()) std::erase(recent, old);
    }
    if (cache.size() > 2 * kKeptAlive)
        std::erase_if(cache, [](const auto& entry) { return entry.second.expired(); });
    cache[mesh.vertexRevision()] = built;
    keep(built);
    return built;
}

} // namespace engine
