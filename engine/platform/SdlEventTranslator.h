// Turns SDL events into the engine's input events: drawable pixels from the bottom-left, each real action
// once.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <SDL_events.h>
#include <glm/vec2.hpp>

#include "engine/input/InputEvent.h"
#include "engine/platform/GameArea.h"

namespace engine {

// The window in SDL's units (mouse coordinates), what GL draws into, in pixels, and the game's part of it.
struct SdlViewGeometry {
    glm::ivec2 window{1, 1};
    glm::ivec2 drawable{1, 1};
    // Unset: the whole drawable.
    std::optional<GameArea> area{};
};

// What an event means for the loop beyond the input it carries.
enum class SdlEventEffect { None, Quit, Resized };

class SdlEventTranslator {
  public:
    void setGeometry(const SdlViewGeometry& geometry) { geometry_ = geometry; }
    const SdlViewGeometry& geometry() const { return geometry_; }

    // Appends the input events `event` stands for (none, one, or a key plus its text). A focus loss cancels
    // the fingers and mouse buttons that are down (their releases go elsewhere); SDL itself lifts the keys.
    SdlEventEffect translate(const SDL_Event& event, std::vector<InputEvent>& out);

    // Window units, top-left origin -> the game area's pixels, bottom-left origin (outside the area in the
    // bars: below 0 or beyond its size).
    glm::vec2 fromWindow(float x, float y) const;
    // Finger coordinates (0..1 of the window, top-left origin) -> the game area's pixels, bottom-left origin.
    glm::vec2 fromNormalised(float x, float y) const;

  private:
    struct Finger {
        SDL_TouchID device;
        SDL_FingerID finger;
        int id;
    };
    // SDL finger ids are large and device-specific; the game sees small ids, the lowest free one first.
    int fingerDown(SDL_TouchID device, SDL_FingerID finger);
    int fingerId(SDL_TouchID device, SDL_FingerID finger) const;
    void fingerUp(SDL_TouchID device, SDL_FingerID finger);

    SdlViewGeometry geometry_;
    std::vector<Finger> fingers_;
    // The engine's pointer buttons that are down, for the cancels of a focus loss.
    std::vector<int> buttons_;
};

} // namespace engine
