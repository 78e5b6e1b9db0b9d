// A framebuffer object with a colour texture and a depth-stencil buffer: render textures and offscreen
// frames.
#pragma once

#include "engine/gfx/GlApi.h"
#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class GlRenderTarget {
  public:
    // Sizes below 1 are raised to 1.
    explicit GlRenderTarget(glm::ivec2 size);
    ~GlRenderTarget();
    GlRenderTarget(const GlRenderTarget&) = delete;
    GlRenderTarget& operator=(const GlRenderTarget&) = delete;

    // Draws go here until another framebuffer is bound.
    void bind() const;
    // Reallocates the attachments for another size (the picture is lost).
    void resize(glm::ivec2 size);
    // The colour attachment's pixels, rows top-down (binds this target for reading).
    std::vector<std::uint8_t> readPixels() const;

    glm::ivec2 size() const { return size_; }
    GLuint framebuffer() const { return fbo_; }
    GLuint colorTexture() const { return color_; }
    bool complete() const { return complete_; }
    // Moves on (to a value no target had before) each time the picture may have changed: when drawn into,
    // and when the attachments are made again. What samples it is up to date while the stamp is.
    std::uint64_t contentStamp() const { return stamp_; }
    void markDrawn();

  private:
    void allocate();

    glm::ivec2 size_{1, 1};
    GLuint fbo_ = 0;
    GLuint color_ = 0;
    GLuint depth_ = 0;
    bool complete_ = false;
    std::uint64_t stamp_ = 0;
};

} // namespace engine
