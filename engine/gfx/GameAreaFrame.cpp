// The bars round the game are plain black; the game's pixels are copied 1:1, never scaled.
#include "engine/gfx/GameAreaFrame.h"

#include "engine/gfx/GlApi.h"

#include "engine/gfx/GlRenderTarget.h"

namespace engine {

// Hands the window's framebuffer straight to the callback when the area fills it; otherwise the
// callback draws offscreen, and the result is blitted into a freshly cleared window.
GameAreaFrame::GameAreaFrame() = default;
GameAreaFrame::~GameAreaFrame() = default;

void GameAreaFrame::draw(glm::ivec2 drawable, const GameArea& area, const DrawGame& drawGame) {
    if (area.fills(drawable)) {
        // Frees the offscreen target while no bars are needed; a later frame with bars makes a new
        // one.
        target_.reset();
        drawGame(drawable, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    if (!target_)
        target_ = std::make_unique<GlRenderTarget>(area.size);
    else if (target_->size() != area.size)
        target_->resize(area.size);
    drawGame(area.size, target_->framebuffer());

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Scissoring clips clears and blits alike, so a box left on by drawGame would cut both bars
    // and picture.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, drawable.x, drawable.y);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target_->framebuffer());
    // A 1440x1080 area at origin (240, 0) lands on x 240 to 1680.
    glBlitFramebuffer(0, 0, area.size.x, area.size.y, area.origin.x, area.origin.y,
                      area.origin.x + area.size.x, area.origin.y + area.size.y, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

} // namespace engine
