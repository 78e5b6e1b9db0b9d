// A bot or a script in place of the player, with the device still polled: its events keep flowing (they carry
// quit, resizing and page visibility) while the game hears only the player's.
#pragma once

#include "engine/input/InputSource.h"

namespace engine {

class DeviceBehindPlayer : public InputSource {
  public:
    DeviceBehindPlayer(InputSource& device, InputSource& player) : device_(device), player_(player) {}
    std::vector<InputEvent> poll(std::int64_t frame, double realTime) override {
        device_.poll(frame, realTime);
        return player_.poll(frame, realTime);
    }

  private:
    InputSource& device_;
    InputSource& player_;
};

} // namespace engine
