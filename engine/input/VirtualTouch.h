// A finger and keys driven by code (a bot, a demo), delivered to the frame like any other input.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputSource.h"

namespace engine {

class VirtualTouch : public InputSource {
  public:
    // The finger goes down, moves, or lifts before the next frame; a move with the finger up does nothing.
    void press(glm::vec2 position);
    void moveTo(glm::vec2 position);
    void release();
    void tapKey(Key key); // down before the next frame, up before the one after
    // Text typed on a keyboard (the focused text field takes it), delivered before the next frame.
    void type(std::string text);

    bool down() const { return position_.has_value(); }
    // Where the finger is (or was last), in pixels from the bottom-left.
    glm::vec2 position() const { return last_; }

    std::vector<InputEvent> poll(std::int64_t frame, double realTime) override;

  private:
    std::optional<glm::vec2> position_;
    glm::vec2 last_{0.0f};
    std::vector<InputEvent> pending_;
    std::vector<Key> keysToLift_;
};

} // namespace engine
