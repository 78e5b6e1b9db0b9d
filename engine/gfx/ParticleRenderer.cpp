// Six vertices per particle streamed each frame; the fragment shader makes the round soft edge.
#include "engine/gfx/ParticleRenderer.h"

#include "engine/gfx/Shaders.h"
#include "engine/render/ParticleEffect.h"

#include <algorithm>

namespace engine {

namespace {
// Gathers the visible particles of all given effects, sorts them by depth along the camera's
// forward, expands each into two triangles and streams them in one draw call. The constructor
// fixes the vertex layout that draw fills. The caller has to set up the depth test, and blending
// stays enabled afterwards.
constexpr int kFloatsPerVertex = 10; // centre 3, corner 2, size 1, colour 4
}

ParticleRenderer::ParticleRenderer(ShaderDialect dialect) {
    shader_ =
        GlShader::build("particles", shaders::kParticleVertex, shaders::kParticleFragment, nullptr, dialect);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    auto attribute = [&](GLuint location, GLint size, int offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(static_cast<std::size_t>(offset) * sizeof(float)));
    };
    // Offsets count floats and follow from the sizes before them: 0, 3, 3 + 2 = 5 and 5 + 1 = 6.
    // The colour's 4 floats end at 10, the full stride.
    attribute(0, 3, 0);
    attribute(1, 2, 3);
    attribute(2, 1, 5);
    attribute(3, 4, 6);
    glBindVertexArray(0);
}

ParticleRenderer::~ParticleRenderer() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void ParticleRenderer::draw(const std::vector<const ParticleEffect*>& effects,
                            const glm::mat4& viewProjection, const glm::vec3& cameraPosition,
                            const glm::vec3& cameraForward, const glm::vec3& cameraRight,
                            const glm::vec3& cameraUp) {
    // The shader is null when it failed to build; nothing is drawn then.
    if (!shader_) return;
    struct Sorted {
        const Particle* particle;
        float depth;
    };
    // One list for all effects, so particles of overlapping effects are sorted against each other.
    // It holds pointers, so the particles must stay in place until the vertices are built.
    std::vector<Sorted> sorted;
    for (const ParticleEffect* effect : effects)
        for (const Particle& p : effect->particles())
            if (p.color.a > 0.0f && p.size > 0.0f)
                sorted.push_back({&p, glm::dot(p.position - cameraPosition, cameraForward)});
    if (sorted.empty()) return;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Sorted& a, const Sorted& b) { return a.depth > b.depth; });

    // Two triangles that share the diagonal from (-1, -1) to (1, 1).
    static constexpr float kCorners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
    // clear keeps the memory for the next call. 100 particles make 600 vertices, or 6000 floats.
    vertices_.clear();
    vertices_.reserve(sorted.size() * 6 * kFloatsPerVertex);
    for (const Sorted& s : sorted) {
        const Particle& p = *s.particle;
        for (const auto& corner : kCorners) {
            const float v[kFloatsPerVertex] = {p.position.x, p.position.y, p.position.z, corner[0],
                                               corner[1],    p.size,       p.color.r,    p.color.g,
                                               p.color.b,    p.color.a};
            vertices_.insert(vertices_.end(), v, v + kFloatsPerVertex);
        }
    }
    shader_->use();
    shader_->set("uViewProjection", viewProjection);
    shader_->set("uCameraRight", cameraRight);
    shader_->set("uCameraUp", cameraUp);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Particles can still be hidden by what is in the depth buffer, but a soft edge must not hide
    // particles drawn after it.
    glDepthMask(GL_FALSE);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(sorted.size() * 6));
    glBindVertexArray(0);
    // glClear leaves the depth buffer alone while writes are off, so later clears rely on this.
    glDepthMask(GL_TRUE);
}

} // namespace engine
