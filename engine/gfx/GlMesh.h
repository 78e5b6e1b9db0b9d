// A mesh on the GPU: one interleaved vertex buffer, an index buffer and the vertex array that binds them.
#pragma once

#include "engine/gfx/GlApi.h"

#include <cstdint>

namespace engine {

class Mesh;

// Vertex inputs: location 0 position, 1 normal, 2 uv. Every shader drawing meshes uses these locations.
class GlMesh {
  public:
    GlMesh();
    ~GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    // Uploads when the mesh's revision differs from what was uploaded last (or nothing was); a mesh whose
    // triangles were erased is uploaded again, so the index count always follows its triangle list.
    void sync(const Mesh& mesh);
    void upload(const Mesh& mesh);
    void draw() const;

    std::uint64_t revision() const { return revision_; }
    GLsizei indexCount() const { return indexCount_; }
    bool uploaded() const { return uploaded_; }

  private:
    GLuint vao_ = 0;
    GLuint vbo_ = 0;
    GLuint ibo_ = 0;
    GLsizei indexCount_ = 0;
    std::uint64_t revision_ = 0;
    bool uploaded_ = false;
};

} // namespace engine
