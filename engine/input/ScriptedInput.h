// An input source that replays a script of touches, pointer and keys by frame number (tests, headless runs).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputSource.h"

namespace engine {

// Script lines: "<frame> <command> <arguments>", '#' starts a comment. Coordinates are pixels from the
// bottom-left. Commands:
//   touch-down <finger> <x> <y> | touch-move <finger> <x> <y> | touch-up <finger> [<x> <y>] | touch-cancel
//   <finger> pointer-down <x> <y> [<button>] | pointer-move <x> <y> | pointer-up [<button>] key-down <key> |
//   key-up <key> | text <characters...>
// Frame 1 is the first frame the loop runs.
class ScriptedInput : public InputSource {
  public:
    struct ParseResult {
        bool ok = true;
        std::string error; // "input script line 3: ..."
    };

    // Adds the script's events; on an error nothing of it is added.
    ParseResult load(std::string_view script);
    ParseResult loadFile(const std::string& path);
    // Queues one event (bots use this to play through the same path as a player).
    void push(std::int64_t frame, InputEvent event);

    std::vector<InputEvent> poll(std::int64_t frame, double realTime) override;
    bool empty() const { return events_.empty(); }
    // The last frame that has an event, or 0.
    std::int64_t lastFrame() const { return events_.empty() ? 0 : events_.rbegin()->first; }

  private:
    std::map<std::int64_t, std::vector<InputEvent>> events_;
    std::map<int, glm::vec2> fingers_; // last known position, for touch-up without one
};

} // namespace engine
