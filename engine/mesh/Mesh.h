// A triangle mesh held by value: vertices (positions, normals, texture coordinates) and a triangle index
// list.
#pragma once

#include "engine/math/Bounds.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Three indices per triangle. The face normal is cross(b - a, c - a): it points out of the front face.
// With the runtime's view (camera looking along +z, y up) front faces are clockwise on screen.
//
// Copying a mesh gives a mesh of its own. Every write takes a new revision() from one process-wide counter,
// so two meshes share a revision only while one is an unchanged copy of the other; colliders and renderers
// compare it to know when to refresh. vertexRevision() changes only when the vertices change: erasing
// triangles leaves it alone, which is what lets a collider refresh cheaply.
class Mesh {
  public:
    Mesh();

    std::string name;
    // An open surface seen from both sides (a sheet, a shell with a hole): the renderer draws its back faces
    // too. Closed meshes leave it false and their back faces are culled.
    bool twoSided = false;

    std::size_t vertexCount() const { return positions_.size(); }
    std::size_t triangleCount() const { return triangles_.size() / 3; }

    const std::vector<glm::vec3>& positions() const { return positions_; }
    const std::vector<glm::vec3>& normals() const { return normals_; }
    const std::vector<glm::vec2>& uv() const { return uv_; }
    const std::vector<std::uint32_t>& triangles() const { return triangles_; }
    // The centre of triangle k (k below triangleCount()), in the mesh's own space.
    glm::vec3 triangleCentroid(std::size_t k) const {
        return (positions_[triangles_[3 * k]] + positions_[triangles_[3 * k + 1]] +
                positions_[triangles_[3 * k + 2]]) /
               3.0f;
    }

    // Replaces the whole vertex set and index list at once. Normals or uvs left empty become zeros.
    // Rejected (logged, mesh unchanged, false) when the sizes disagree or an index is out of range.
    bool setData(std::vector<glm::vec3> positions, std::vector<glm::vec3> normals, std::vector<glm::vec2> uv,
                 std::vector<std::uint32_t> triangles);
    // Keeps normals and uvs, resized to the new count. Rejected if the index list would point past the end.
    bool setPositions(std::vector<glm::vec3> positions);
    // Must match vertexCount(); rejected otherwise.
    bool setNormals(std::vector<glm::vec3> normals);
    bool setUV(std::vector<glm::vec2> uv);
    // Length a multiple of 3, every index below vertexCount(); rejected otherwise.
    bool setTriangles(std::vector<std::uint32_t> triangles);

    // Drops triangle k (entries 3k..3k+2) from the index list, keeping the order of the others.
    bool eraseTriangle(std::size_t k);

    // Area-weighted vertex normals from the current triangles; vertices no triangle uses get (0, 0, 0).
    void recalculateNormals();
    // Normal of triangle k of the current list, unit length (zero for a degenerate triangle).
    glm::vec3 faceNormal(std::size_t k) const;

    // Box around every vertex (also those no triangle uses), as the conventional runtime computes it.
    const Bounds& bounds() const { return bounds_; }

    // Gives back what the vectors hold beyond their size (a mesh built vertex by vertex and kept for long).
    // Contents and revisions stay as they are.
    void shrinkToFit();

    std::uint64_t revision() const { return revision_; }
    std::uint64_t vertexRevision() const { return vertexRevision_; }

  private:
    void touchVertices();
    void touchIndices();
    bool indicesFit(const std::vector<std::uint32_t>& triangles, std::size_t vertexCount) const;

    std::vector<glm::vec3> positions_;
    std::vector<glm::vec3> normals_;
    std::vector<glm::vec2> uv_;
    std::vector<std::uint32_t> triangles_;
    Bounds bounds_;
    std::uint64_t revision_ = 0;
    std::uint64_t vertexRevision_ = 0;
};

} // namespace engine
