// A mesh collider's query structure in the mesh's local space, cheap to refresh after triangles are erased.
#pragma once

#include "engine/math/Bounds.h"
#include "engine/mesh/Mesh.h"
#include "engine/physics/MeshBvh.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

struct MeshRayHit {
    // Index of the triangle in the mesh's current index list (entries 3k..3k+2), the index the tools erase
    // by.
    std::uint32_t triangleIndex = 0;
    float distance = 0.0f;
    glm::vec3 point{0.0f};
    // Face normal from the winding (cross(b - a, c - a)), unit length; not flipped towards the ray.
    glm::vec3 normal{0.0f};
    glm::vec3 barycentric{0.0f};
    // The mesh's texture coordinates interpolated at the hit point.
    glm::vec2 textureCoord{0.0f};
};

// The tree over the triangles is built once per vertex set and shared (MeshBvh::shared), so building a
// shape for a freshly copied or freshly erased mesh is cheap. A refresh after erasures walks the new index
// list against the list the tree was built over (erasing keeps the order of what is left) and marks the
// missing triangles; tree boxes stay as built, which is conservative. Any other change rebuilds.
class TriangleMeshShape {
  public:
    enum class Refresh { Unchanged, IndicesOnly, Rebuilt };

    TriangleMeshShape() = default;
    explicit TriangleMeshShape(const Mesh& mesh) { refresh(mesh); }

    // Brings the shape in line with the mesh and says how much work that took.
    Refresh refresh(const Mesh& mesh);

    std::size_t triangleCount() const { return liveCount_; }
    // Box of the triangles the tree was built over: after erasures it may be larger than needed.
    Bounds localBounds() const;
    std::uint64_t meshRevision() const { return revision_; }

    // Closest hit along origin + t * direction, 0 <= t <= maxDistance (distance in units of direction).
    // Both faces count.
    std::optional<MeshRayHit> raycast(const glm::vec3& origin, const glm::vec3& direction,
                                      float maxDistance) const;

    // Calls visit(triangleIndex, a, b, c) for every live triangle whose box may meet `box` (local space),
    // until visit returns true; returns whether it did.
    template <class Visit> bool anyTriangleNear(const Bounds& box, Visit&& visit) const;

  private:
    void markAll(const Mesh& mesh);
    bool matchSubsequence(const std::vector<std::uint32_t>& tris);

    std::shared_ptr<const MeshBvh> bvh_;
    // Per tree slot: the triangle's index in the current list, or -1 once erased.
    std::vector<std::int32_t> slotCurrent_;
    std::size_t liveCount_ = 0;
    std::uint64_t revision_ = 0;
};

template <class Visit> bool TriangleMeshShape::anyTriangleNear(const Bounds& box, Visit&& visit) const {
    if (!bvh_ || bvh_->nodes().empty() || liveCount_ == 0) return false;
    const auto& nodes = bvh_->nodes();
    const auto& indices = bvh_->slotIndices();
    const auto& pos = bvh_->positions();
    std::uint32_t stack[64];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const MeshBvh::Node& node = nodes[stack[--top]];
        if (!node.box.intersects(box)) continue;
        if (!node.leaf()) {
            stack[top++] = node.first;
            stack[top++] = node.first + 1;
            continue;
        }
        for (std::uint32_t s = node.first; s < node.first + node.count; ++s) {
            if (slotCurrent_[s] < 0) continue;
            const glm::uvec3 idx = indices[s];
            if (visit(static_cast<std::uint32_t>(slotCurrent_[s]), pos[idx.x], pos[idx.y], pos[idx.z]))
                return true;
        }
    }
    return false;
}

} // namespace engine
