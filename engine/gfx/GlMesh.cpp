// Interleaves a mesh's vertex attributes and keeps the GPU copy in step with its revision.
#include "engine/gfx/GlMesh.h"

#include "engine/mesh/Mesh.h"

#include <cstddef>
#include <vector>

namespace engine {

namespace {
// Packs positions, normals and uvs into one float array and draws it with the mesh's index list.
// The constructor records the attribute layout in the vertex array once; sync compares revisions
// and calls upload, which refills both buffers, and draw uses whatever was uploaded last. All of
// it needs a current GL context.
constexpr int kFloatsPerVertex = 8; // position 3, normal 3, uv 2
}

GlMesh::GlMesh() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    // One vertex is 8 floats, so the stride is 32 bytes, with position at byte 0, normal at 12 and
    // uv at 24.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    glBindVertexArray(0);
}

GlMesh::~GlMesh() {
    glDeleteBuffers(1, &ibo_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void GlMesh::sync(const Mesh& mesh) {
    if (!uploaded_ || revision_ != mesh.revision()) upload(mesh);
}

void GlMesh::upload(const Mesh& mesh) {
    const std::size_t count = mesh.vertexCount();
    const auto& positions = mesh.positions();
    const auto& normals = mesh.normals();
    const auto& uv = mesh.uv();
    // Zero-filled, so vertices past the end of a shorter normal or uv list get zeros.
    std::vector<float> data(count * kFloatsPerVertex, 0.0f);
    for (std::size_t i = 0; i < count; ++i) {
        float* v = &data[i * kFloatsPerVertex];
        v[0] = positions[i].x;
        v[1] = positions[i].y;
        v[2] = positions[i].z;
        if (i < normals.size()) {
            v[3] = normals[i].x;
            v[4] = normals[i].y;
            v[5] = normals[i].z;
        }
        if (i < uv.size()) {
            v[6] = uv[i].x;
            v[7] = uv[i].y;
        }
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    const auto& triangles = mesh.triangles();
    // No buffer bind is needed here: the vertex array bound above remembers ibo_ from the
    // constructor. Without that vertex array the indices would not reach ibo_.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size() * sizeof(std::uint32_t)),
                 triangles.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    indexCount_ = static_cast<GLsizei>(triangles.size());
    revision_ = mesh.revision();
    uploaded_ = true;
}

void GlMesh::draw() const {
    // Also covers a mesh that was never uploaded, since the count starts at 0.
    if (indexCount_ == 0) return;
    glBindVertexArray(vao_);
    glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

} // namespace engine
