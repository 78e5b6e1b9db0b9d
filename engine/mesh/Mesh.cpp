// Mesh storage, validation of writes and normal recomputation.
#include "engine/mesh/Mesh.h"

#include "engine/core/Log.h"

#include <atomic>

namespace engine {

namespace {

// Pre-increment makes the first number 1, so the 0 that both revision fields start from is never
// handed out. The atomic counter keeps numbers unique even when different threads write different
// meshes.
std::uint64_t nextRevision() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

} // namespace

// Takes a revision even while empty, so two separately constructed meshes never compare as copies
// of each other.
Mesh::Mesh() { touchVertices(); }

// The vectors may reallocate here, so pointers, references and iterators into their elements must
// not be held across the call.
void Mesh::shrinkToFit() {
    positions_.shrink_to_fit();
    normals_.shrink_to_fit();
    uv_.shrink_to_fit();
    triangles_.shrink_to_fit();
}

// Call after positions_ has its final contents. The box restarts from empty because encapsulating
// can only grow it, and old corners would otherwise linger.
void Mesh::touchVertices() {
    revision_ = nextRevision();
    vertexRevision_ = revision_;
    bounds_ = Bounds{};
    for (const glm::vec3& p : positions_) bounds_.encapsulate(p);
}

// Leaves vertexRevision_ alone, so MeshBvh::shared, which looks trees up by that number, can still
// find the one already built.
void Mesh::touchIndices() { revision_ = nextRevision(); }

// Takes both list and count as arguments so that a setter can test new data against stored data
// before storing it. An empty list passes; with 4 vertices, index 3 passes and 4 fails.
bool Mesh::indicesFit(const std::vector<std::uint32_t>& triangles, std::size_t vertexCount) const {
    if (triangles.size() % 3 != 0) {
        Log::error("Mesh " + name + ": index list length is not a multiple of 3");
        return false;
    }
    for (std::uint32_t i : triangles) {
        if (i >= vertexCount) {
            Log::error("Mesh " + name + ": triangle index out of range");
            return false;
        }
    }
    return true;
}

bool Mesh::setData(std::vector<glm::vec3> positions, std::vector<glm::vec3> normals,
                   std::vector<glm::vec2> uv, std::vector<std::uint32_t> triangles) {
    const std::size_t n = positions.size();
    if (normals.empty()) normals.assign(n, glm::vec3(0.0f));
    if (uv.empty()) uv.assign(n, glm::vec2(0.0f));
    if (normals.size() != n || uv.size() != n) {
        Log::error("Mesh " + name + ": normals or uvs do not match the vertex count");
        return false;
    }
    if (!indicesFit(triangles, n)) return false;
    // Members change only from here on, after every check has passed, which is what leaves a
    // rejected mesh intact.
    positions_ = std::move(positions);
    normals_ = std::move(normals);
    uv_ = std::move(uv);
    triangles_ = std::move(triangles);
    touchVertices();
    return true;
}

bool Mesh::setPositions(std::vector<glm::vec3> positions) {
    if (!indicesFit(triangles_, positions.size())) return false;
    positions_ = std::move(positions);
    // Entries stay with their index: growing from 4 to 6 vertices appends two zero normals,
    // shrinking drops the tail.
    normals_.resize(positions_.size(), glm::vec3(0.0f));
    uv_.resize(positions_.size(), glm::vec2(0.0f));
    touchVertices();
    return true;
}

bool Mesh::setNormals(std::vector<glm::vec3> normals) {
    if (normals.size() != positions_.size()) {
        Log::error("Mesh " + name + ": normals do not match the vertex count");
        return false;
    }
    normals_ = std::move(normals);
    // Normals are not used by the queries, but a renderer still has to see the change.
    touchIndices();
    return true;
}

bool Mesh::setUV(std::vector<glm::vec2> uv) {
    if (uv.size() != positions_.size()) {
        Log::error("Mesh " + name + ": uvs do not match the vertex count");
        return false;
    }
    uv_ = std::move(uv);
    // Hits report uvs, so shapes must rebuild their copy of them.
    touchVertices();
    return true;
}

bool Mesh::setTriangles(std::vector<std::uint32_t> triangles) {
    if (!indicesFit(triangles, positions_.size())) return false;
    triangles_ = std::move(triangles);
    touchIndices();
    return true;
}

bool Mesh::eraseTriangle(std::size_t k) {
    if (k >= triangleCount()) {
        Log::error("Mesh " + name + ": erasing a triangle that does not exist");
        return false;
    }
    // For k = 2 this removes entries 6 to 8. Later triangles move down by one, so when erasing
    // several by number, go from the highest to the lowest.
    const auto first = triangles_.begin() + static_cast<std::ptrdiff_t>(3 * k);
    triangles_.erase(first, first + 3);
    touchIndices();
    return true;
}

glm::vec3 Mesh::faceNormal(std::size_t k) const {
    if (k >= triangleCount()) return glm::vec3(0.0f);
    const glm::vec3& a = positions_[triangles_[3 * k]];
    const glm::vec3& b = positions_[triangles_[3 * k + 1]];
    const glm::vec3& c = positions_[triangles_[3 * k + 2]];
    const glm::vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    // Corners that coincide or lie on one line give length 0, and dividing by it would yield NaN.
    return len > 0.0f ? n / len : glm::vec3(0.0f);
}

void Mesh::recalculateNormals() {
    std::vector<glm::vec3> sum(positions_.size(), glm::vec3(0.0f));
    // Written as t + 2 < size because size - 2 would wrap around on an empty list.
    for (std::size_t t = 0; t + 2 < triangles_.size(); t += 3) {
        const std::uint32_t i0 = triangles_[t], i1 = triangles_[t + 1], i2 = triangles_[t + 2];
        // The unnormalised cross product weighs each face by its area.
        const glm::vec3 n = glm::cross(positions_[i1] - positions_[i0], positions_[i2] - positions_[i0]);
        sum[i0] += n;
        sum[i1] += n;
        sum[i2] += n;
    }
    for (glm::vec3& n : sum) {
        const float len = glm::length(n);
        n = len > 0.0f ? n / len : glm::vec3(0.0f);
    }
    normals_ = std::move(sum);
    touchIndices();
}

} // namespace engine
