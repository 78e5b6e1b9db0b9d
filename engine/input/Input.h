// What the player is doing this frame: touches, the pointer, keys, the virtual axes and typed text.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/InputEvent.h"
#include "engine/input/Key.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.0f};
    // Movement since the previous frame, in pixels.
    glm::vec2 deltaPosition{0.0f};
};

// Game code reads the frame's state through the static calls; the frame loop feeds it once per frame.
class Input {
  public:
    static constexpr int kPointerButtons = 3;

    // Touches, in the order they began; a touch that ended is reported once with phase Ended.
    static int touchCount();
    static Touch getTouch(int index);

    // The pointer (mouse, or the first finger of a touch screen): pressed or released this frame, held now,
    // position in pixels from the bottom-left.
    static bool pointerDown(int button = 0);
    static bool pointerHeld(int button = 0);
    static bool pointerUp(int button = 0);
    // Released this frame because the press was taken away (pointerUp is true too): not a click.
    static bool pointerCanceled(int button = 0);
    static glm::vec2 pointerPosition();

    static bool key(Key key);
    static bool keyDown(Key key);
    static bool keyUp(Key key);
    // "Horizontal" (Left/Right, A/D) and "Vertical" (Down/Up, S/W), from -1 to 1; 0 for other names.
    static float axis(std::string_view name);
    // Text typed this frame.
    static const std::string& textTyped();

    // On the desktop the left button also acts as touch 0, so mouse players can play what reads touches.
    static void setMouseActsAsTouch(bool on);
    static bool mouseActsAsTouch();

    // Used by the frame loop.
    void beginFrame(const std::vector<InputEvent>& events);
    static void setCurrent(Input* input);
    static Input* currentOrNull();

  private:
    static Input& state();
    void apply(const InputEvent& e, std::vector<InputEvent>& deferred);
    Touch* findTouch(int id);

    std::vector<Touch> touches_;
    std::vector<InputEvent> deferred_;
    std::array<bool, kPointerButtons> held_{}, down_{}, up_{}, canceled_{};
    glm::vec2 pointer_{0.0f};
    std::array<bool, static_cast<int>(Key::Count)> keys_{}, keysDown_{}, keysUp_{};
    std::string text_;
    bool mouseAsTouch_ = false;
    // The finger that stands in for pointer button 0 while it is down.
    std::optional<int> pointerFinger_;
};

} // namespace engine
