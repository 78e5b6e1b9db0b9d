// The browser's input events as engine input events: a plain object, no browser needed, so tests feed it
// what the page's callbacks would. WebEventSource owns one.
#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/InputEvent.h"

namespace engine {

// The engine key a DOM KeyboardEvent means, from its `key` and `code`: letters and digits by `key` (they
// follow the player's layout, as on the desktop), Escape and the browser's back key as the back key, the
// keypad's digits unmapped.
Key KeyFromWeb(const std::string& key, const std::string& code);

class WebInputTranslator {
  public:
    // The canvas's size in CSS pixels (the units of the page's positions) and in drawable pixels.
    void setGeometry(glm::vec2 css, glm::ivec2 drawable);

    // Positions in CSS pixels from the canvas's top-left; they come out in drawable pixels from the
    // bottom-left. A touch's identifier is the browser's; each finger gets the lowest id none holds.
    void touch(InputEvent::Type type, long identifier, double x, double y);
    // `domButton` as the DOM numbers it (0 left, 1 middle, 2 right); ignored for moves.
    void mouse(InputEvent::Type type, int domButton, double x, double y);
    // `textWanted`: a field takes typed text now, so a key that types one character is also Text; true
    // when it did (the page then keeps the key from its text element, which would type it twice).
    bool key(bool down, bool repeat, const std::string& key, const std::string& code, bool modified,
             bool textWanted);
    // What a phone's on-screen keyboard typed into the page's text element since the last frame: its
    // erasures first (each a press of Backspace), then the text.
    void typed(const std::string& text, int backspaces);

    // The events since the last call, in order.
    std::vector<InputEvent> take();

  private:
    glm::vec2 toPixels(double x, double y) const;

    glm::vec2 css_{1.0f, 1.0f};
    glm::ivec2 drawable_{1, 1};
    std::vector<InputEvent> pending_;
    // The browser's touch identifiers by the small id each was given (-1: free).
    std::vector<long> fingers_;
};

} // namespace engine
