// Draws a frame into the game's area of the window: straight into the window when the area fills it, else
// into a target of the area's size that is copied pixel for pixel into the middle of a black window, so
// the picture stays as sharp as in a window of the game's own shape.
#pragma once

#include <functional>
#include <memory>

#include <glm/vec2.hpp>

#include "engine/platform/GameArea.h"

namespace engine {

class GlRenderTarget;

class GameAreaFrame {
  public:
    GameAreaFrame();
    ~GameAreaFrame();
    GameAreaFrame(const GameAreaFrame&) = delete;
    GameAreaFrame& operator=(const GameAreaFrame&) = delete;

    // drawGame draws a whole frame of `size` pixels into `framebuffer`. Afterwards the window's framebuffer
    // (0) is bound for drawing and reading, as a screenshot expects.
    using DrawGame = std::function<void(glm::ivec2 size, unsigned framebuffer)>;
    void draw(glm::ivec2 drawable, const GameArea& area, const DrawGame& drawGame);

  private:
    std::unique_ptr<GlRenderTarget> target_;
};

} // namespace engine
