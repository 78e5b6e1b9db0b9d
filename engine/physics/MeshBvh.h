// A bounding-volume tree over the triangles of one vertex set, built once and shared by every shape
// over that vertex set (a mesh and its copies, before and after erasing).
#pragma once

#include "engine/math/Bounds.h"
#include "engine/mesh/Mesh.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class MeshBvh {
  public:
    struct Node {
        Bounds box;
        // Leaf: first slot and slot count (count > 0). Inner: index of the left child, the right one follows.
        std::uint32_t first = 0;
        std::uint32_t count = 0;
        bool leaf() const { return count > 0; }
    };
    // One triangle, as the ray test wants it: a corner and the two edges from it.
    struct Triangle {
        glm::vec3 v0, e1, e2;
    };

    // Builds over the mesh's current triangle list (binned surface-area split, up to 4 triangles a leaf).
    explicit MeshBvh(const Mesh& mesh);

    // The shared tree for this mesh's vertex set, built on first use. Also valid for the mesh after
    // triangles were erased; the caller checks that the index list still fits (TriangleMeshShape does).
    // rebuild: build a new tree over this mesh's list and share that one from now on (for a list the
    // shared tree cannot serve, e.g. the full mesh when the tree was first built over an erased copy).
    static std::shared_ptr<const MeshBvh> shared(const Mesh& mesh, bool rebuild = false);

    std::uint64_t vertexRevision() const { return vertexRevision_; }
    const std::vector<Node>& nodes() const { return nodes_; }
    // Per slot (tree order): the triangle's corners and vertex indices.
    const std::vector<Triangle>& slotTriangles() const { return slotTriangles_; }
    const std::vector<glm::uvec3>& slotIndices() const { return slotIndices_; }
    // The triangle list the tree was built over, in its original order, and each one's slot.
    const std::vector<glm::uvec3>& builtTriangles() const { return builtTriangles_; }
    const std::vector<std::uint32_t>& slotOfBuilt() const { return slotOfBuilt_; }
    const std::vector<glm::vec3>& positions() const { return positions_; }
    const std::vector<glm::vec2>& uv() const { return uv_; }

  private:
    std::uint32_t build(std::uint32_t first, std::uint32_t count, std::vector<glm::vec3>& centroids,
                        std::vector<Bounds>& boxes, std::vector<std::uint32_t>& order);

    std::uint64_t vertexRevision_ = 0;
    std::vector<glm::vec3> positions_;
    std::vector<glm::vec2> uv_;
    std::vector<glm::uvec3> builtTriangles_;
    std::vector<std::uint32_t> slotOfBuilt_;
    std::vector<Node> nodes_;
    std::vector<Triangle> slotTriangles_;
    std::vector<glm::uvec3> slotIndices_;
};

} // namespace engine
