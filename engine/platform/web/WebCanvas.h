// The page's canvas and its WebGL2 context: the browser's counterpart of the desktop's PlatformWindow.
#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

namespace engine {

class WebCanvas {
  public:
    // The element `selector` names (for instance "#canvas") with a WebGL2 context made current on it
    // (RGBA8, depth, stencil; no antialiasing, like the desktop's default framebuffer); null with the reason
    // when the browser gives no WebGL2.
    static std::unique_ptr<WebCanvas> open(const std::string& selector, std::string* why = nullptr);
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    // Follows the page: the drawing buffer becomes the element's CSS size times the device pixel ratio, and
    // Screen holds it. Cheap when nothing changed; the frame loop calls it every frame.
    void refreshSize();
    // GL pixels of the drawing buffer.
    glm::ivec2 drawableSize() const { return drawable_; }
    // The element's size in CSS pixels, the units of touch and mouse positions.
    glm::vec2 cssSize() const { return css_; }

  private:
    WebCanvas(std::string selector, int context);

    std::string selector_;
    int context_ = 0;
    glm::ivec2 drawable_{0, 0};
    glm::vec2 css_{0.0f, 0.0f};
};

} // namespace engine
