// Draws user-interface trees: images with colour, texture, fill and rounded corners, in hierarchy order.
#pragma once

#include "engine/gfx/GlShader.h"

#include <glm/glm.hpp>

#include <memory>

namespace engine {

class Camera;
class Canvas;
class GameObject;
class GlTextureCache;
class Image;
struct UIRect;

class UiRenderer {
  public:
    explicit UiRenderer(GlTextureCache& textures, ShaderDialect dialect = ShaderDialect::Desktop330);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    bool ready() const { return shader_ != nullptr; }
    // On top of whatever is in the bound framebuffer, in the screen pixels that rectangles are laid out in
    // (engine::Screen); the viewport must cover the whole screen.
    void drawOverlay(const Canvas& canvas);
    // On a plane `planeDistance` in front of the camera, depth tested against the 3-D scene it drew.
    void drawThroughCamera(const Canvas& canvas, const Camera& camera);

    // Images drawn since the renderer was made (for tests and the benchmark's sanity).
    long long imagesDrawn() const { return imagesDrawn_; }

  private:
    struct Space;
    void drawTree(const GameObject& object, const Space& space);
    void drawImage(const Image& image, const Space& space);
    void emitQuad(const UIRect& pixels, glm::vec2 localMin, glm::vec2 localMax, const Space& space);

    GlTextureCache& textures_;
    std::unique_ptr<GlShader> shader_;
    unsigned vao_ = 0;
    unsigned vbo_ = 0;
    long long imagesDrawn_ = 0;
};

} // namespace engine
