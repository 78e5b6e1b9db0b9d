// Draws particle effects as soft camera-facing billboards, all of a camera's particles in one call.
#pragma once

#include "engine/gfx/GlShader.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace engine {

class ParticleEffect;

class ParticleRenderer {
  public:
    explicit ParticleRenderer(ShaderDialect dialect = ShaderDialect::Desktop330);
    ~ParticleRenderer();
    ParticleRenderer(const ParticleRenderer&) = delete;
    ParticleRenderer& operator=(const ParticleRenderer&) = delete;

    bool ready() const { return shader_ != nullptr; }
    // Alpha-blended, sorted back to front along the camera's forward, depth tested but not written.
    void draw(const std::vector<const ParticleEffect*>& effects, const glm::mat4& viewProjection,
              const glm::vec3& cameraPosition, const glm::vec3& cameraForward, const glm::vec3& cameraRight,
              const glm::vec3& cameraUp);

  private:
    std::unique_ptr<GlShader> shader_;
    unsigned vao_ = 0;
    unsigned vbo_ = 0;
    std::vector<float> vertices_;
};

} // namespace engine
