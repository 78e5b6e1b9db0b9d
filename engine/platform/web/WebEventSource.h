// The browser's input: touches (several fingers), the mouse and the keyboard of the page, gathered by
// emscripten's html5 callbacks between frames and handed over once per frame as engine input events.
#pragma once

#include <string>
#include <vector>

#include "engine/input/InputSource.h"

namespace engine {

class WebCanvas;

// The engine key a DOM KeyboardEvent means, from its `key` and `code`: letters and digits by `key` (they
// follow the player's layout, as on the desktop), Escape and the browser's back key as the back key, the
// keypad's digits unmapped.
Key KeyFromWeb(const std::string& key, const std::string& code);

class WebEventSource : public InputSource {
  public:
    // Touch and mouse on the canvas's element, keys on the whole page; positions follow `canvas`'s size.
    explicit WebEventSource(WebCanvas& canvas);
    ~WebEventSource() override;
    WebEventSource(const WebEventSource&) = delete;
    WebEventSource& operator=(const WebEventSource&) = delete;

    std::vector<InputEvent> poll(std::int64_t frame, double realTime) override;

    // Called from the html5 callbacks (CSS pixels from the canvas's top-left).
    void touch(InputEvent::Type type, long identifier, double x, double y);
    void mouse(InputEvent::Type type, int button, double x, double y);
    void key(bool down, bool repeat, const std::string& key, const std::string& code, bool modified);

  private:
    glm::vec2 toPixels(double x, double y) const;

    WebCanvas& canvas_;
    std::vector<InputEvent> pending_;
    // The browser's touch identifiers by the small id each was given (-1: free).
    std::vector<long> fingers_;
};

} // namespace engine
