// The browser's input: touches (several fingers), the mouse and the keyboard of the page, gathered by
// emscripten's html5 callbacks between frames and handed over once per frame as engine input events; and
// a phone's on-screen keyboard while a text field has the focus.
#pragma once

#include <string>
#include <vector>

#include "engine/input/InputSource.h"
#include "engine/platform/web/WebInputTranslator.h"

namespace engine {

class WebCanvas;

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
    void mouse(InputEvent::Type type, int domButton, double x, double y);
    // True when the key typed text (see WebInputTranslator::key).
    bool key(bool down, bool repeat, const std::string& key, const std::string& code, bool modified);

  private:
    // The translator works in the canvas's sizes of the moment (it follows the page).
    void follow();
    // The page's text element follows TextEntry: over the focused field, or gone.
    void followTextEntry();

    WebCanvas& canvas_;
    WebInputTranslator translator_;
    bool textEntry_ = false;
};

} // namespace engine
