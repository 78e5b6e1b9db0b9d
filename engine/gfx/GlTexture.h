// A 2-D RGBA8 texture on the GPU, uploaded from a CPU picture of the texture library.
#pragma once

#include "engine/gfx/GlApi.h"

#include <cstdint>

namespace engine {

struct TextureImage;

class GlTexture {
  public:
    GlTexture();
    ~GlTexture();
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    // Library pictures store rows top to bottom; they are flipped on the way up so uv (0, 0) is the
    // picture's bottom-left, as it is for meshes and for render textures.
    void upload(const TextureImage& image);
    // A single opaque white texel: what untextured materials sample.
    void uploadWhite();
    void bind(int unit) const;

    GLuint id() const { return id_; }
    std::uint64_t revision() const { return revision_; }

  private:
    GLuint id_ = 0;
    std::uint64_t revision_ = 0;
};

} // namespace engine
