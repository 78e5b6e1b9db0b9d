// Where a frame's raw input comes from: a platform backend, an input script, or a bot.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

class InputSource {
  public:
    virtual ~InputSource() = default;
    // The events that happened before this frame, in order.
    virtual std::vector<InputEvent> poll(std::int64_t frame, double realTime) = 0;
};

} // namespace engine
