// Refreshing a mesh shape after erasures and casting rays through its tree.
#include "engine/physics/TriangleMeshShape.h"

#include "engine/physics/RayIntersect.h"

namespace engine {

// Does the least work that fits the change: nothing for the same revision, a new tree when the
// vertices changed, and otherwise only a fresh match of the index list against the existing tree.
TriangleMeshShape::Refresh TriangleMeshShape::refresh(const Mesh& mesh) {
    if (bvh_ && mesh.revision() == revision_) return Refresh::Unchanged;
    revision_ = mesh.revision();
    Refresh result = Refresh::IndicesOnly;
    if (!bvh_ || bvh_->vertexRevision() != mesh.vertexRevision()) {
        bvh_ = MeshBvh::shared(mesh);
        result = Refresh::Rebuilt;
    }
    // Needed after fetching a shared tree as well, since that tree may have been built over a
    // longer list than this mesh now has.
    if (matchSubsequence(mesh.triangles())) return result;
    // Triangles were added or reordered: this list needs a tree of its own, which later shapes share.
    bvh_ = MeshBvh::shared(mesh, true);
    // Also overwrites whatever the failed match left half written in slotCurrent_.
    markAll(mesh);
    return Refresh::Rebuilt;
}

// Walks both lists once, in order. Built [A, B, C, D] against current [A, C] marks A as 0, B as
// -1, C as 1 and D as -1, with two live triangles. A false return leaves slotCurrent_ partly
// updated, so the caller must refill it.
bool TriangleMeshShape::matchSubsequence(const std::vector<std::uint32_t>& tris) {
    const auto& built = bvh_->builtTriangles();
    const auto& slotOf = bvh_->slotOfBuilt();
    const std::size_t n = built.size();
    const std::size_t m = tris.size() / 3;
    if (m > n) return false;
    // Old values need no clearing: on success the loops below write the slot of each built
    // triangle, either its new index or -1.
    slotCurrent_.resize(n);
    std::size_t j = 0;
    for (std::size_t i = 0; i < m; ++i) {
        // Corner order counts: (0, 1, 2) and (1, 2, 0) are different here, so rotating a
        // triangle's indices fails the match.
        const glm::uvec3 t(tris[3 * i], tris[3 * i + 1], tris[3 * i + 2]);
        while (j < n && built[j] != t) slotCurrent_[slotOf[j++]] = -1;
        if (j == n) return false;
        slotCurrent_[slotOf[j++]] = static_cast<std::int32_t>(i);
    }
    // Whatever is left in the built list after the last match has been erased.
    for (; j < n; ++j) slotCurrent_[slotOf[j]] = -1;
    liveCount_ = m;
    return true;
}

// Valid only when the tree was built over exactly the mesh's current list, because position j in
// the built list is taken as the current index.
void TriangleMeshShape::markAll(const Mesh& mesh) {
    const auto& slotOf = bvh_->slotOfBuilt();
    slotCurrent_.assign(slotOf.size(), -1);
    for (std::size_t j = 0; j < slotOf.size(); ++j) slotCurrent_[slotOf[j]] = static_cast<std::int32_t>(j);
    liveCount_ = mesh.triangleCount();
}

Bounds TriangleMeshShape::localBounds() const {
    if (!bvh_ || bvh_->nodes().empty() || liveCount_ == 0) return {};
    return bvh_->nodes()[0].box;
}

// Walks the tree depth first with best as the shrinking limit for boxes and triangles alike.
// Distances are in units of direction, which need not have unit length.
std::optional<MeshRayHit> TriangleMeshShape::raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                     float maxDistance) const {
    if (!bvh_ || bvh_->nodes().empty() || liveCount_ == 0 || !(maxDistance >= 0.0f)) return std::nullopt;
    const auto& nodes = bvh_->nodes();
    const auto& tris = bvh_->slotTriangles();
    const glm::vec3 invDir = 1.0f / direction;

    float best = maxDistance;
    std::int32_t bestSlot = -1;
    float bestU = 0.0f, bestV = 0.0f;

    float tRoot;
    if (!rayBoxSpan(origin, invDir, nodes[0].box, best, tRoot)) return std::nullopt;
    // Visiting an inner node removes one entry and adds at most two, so the stack grows by at most
    // one per level; 64 entries serve leaves up to 63 levels below the root.
    std::uint32_t stack[64];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const MeshBvh::Node& node = nodes[stack[--top]];
        if (node.leaf()) {
            for (std::uint32_t s = node.first; s < node.first + node.count; ++s) {
                // Erased triangles stay in the tree and are passed over here.
                if (slotCurrent_[s] < 0) continue;
                // Möller–Trumbore with the edges stored at build time.
                const MeshBvh::Triangle& tri = tris[s];
                const glm::vec3 p = glm::cross(direction, tri.e2);
                const float det = glm::dot(tri.e1, p);
                // Zero means the ray runs parallel to the triangle or the triangle has no area.
                // The sign is not tested, which is why both faces count.
                if (det == 0.0f) continue;
                const float inv = 1.0f / det;
                const glm::vec3 sv = origin - tri.v0;
                const float u = glm::dot(sv, p) * inv;
                if (u < 0.0f || u > 1.0f) continue;
                const glm::vec3 q = glm::cross(sv, tri.e1);
                const float v = glm::dot(direction, q) * inv;
                if (v < 0.0f || u + v > 1.0f) continue;
                const float t = glm::dot(tri.e2, q) * inv;
                // The first hit may lie exactly at maxDistance; later ones must be strictly
                // closer, so on a tie the triangle found first stays.
                if (t >= 0.0f && (t < best || (bestSlot < 0 && t <= best))) {
                    best = t;
                    bestSlot = static_cast<std::int32_t>(s);
                    bestU = u;
                    bestV = v;
                }
            }
            continue;
        }
        // Nearer child last so it is popped first; a closer hit then prunes the other.
        float tl, tr;
        // The two children sit next to each other in the node array; in a leaf, first is the start
        // of its slots instead.
        const bool hitL = rayBoxSpan(origin, invDir, nodes[node.first].box, best, tl);
        const bool hitR = rayBoxSpan(origin, invDir, nodes[node.first + 1].box, best, tr);
        if (hitL && hitR) {
            if (tl <= tr) {
                stack[top++] = node.first + 1;
                stack[top++] = node.first;
            } else {
                stack[top++] = node.first;
                stack[top++] = node.first + 1;
            }
        } else if (hitL) {
            stack[top++] = node.first;
        } else if (hitR) {
            stack[top++] = node.first + 1;
        }
    }
    if (bestSlot < 0) return std::nullopt;

    const MeshBvh::Triangle& tri = tris[static_cast<std::size_t>(bestSlot)];
    const glm::uvec3 idx = bvh_->slotIndices()[static_cast<std::size_t>(bestSlot)];
    const auto& uv = bvh_->uv();
    MeshRayHit hit;
    // Tree slots are in the tree's own order, so the slot is translated to the index in the
    // current list.
    hit.triangleIndex = static_cast<std::uint32_t>(slotCurrent_[static_cast<std::size_t>(bestSlot)]);
    hit.distance = best;
    hit.point = origin + direction * best;
    const glm::vec3 n = glm::cross(tri.e1, tri.e2);
    const float len = glm::length(n);
    hit.normal = len > 0.0f ? n / len : glm::vec3(0.0f);
    // The weights follow the corner order and sum to 1: u = 0.25 and v = 0.5 give (0.25, 0.25,
    // 0.5).
    hit.barycentric = {1.0f - bestU - bestV, bestU, bestV};
    hit.textureCoord =
        uv[idx.x] * hit.barycentric.x + uv[idx.y] * hit.barycentric.y + uv[idx.z] * hit.barycentric.z;
    return hit;
}

} // namespace engine
