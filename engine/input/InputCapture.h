// Layers over the scene (a full-screen ad, a system dialog) that see each frame's raw input before the
// scene does and keep what they take from everything under them.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/InputEvent.h"

namespace engine {

class InputCaptureLayer {
  public:
    virtual ~InputCaptureLayer() = default;
    // True while the layer covers the screen: every press, move, key and text goes to it, nothing to the
    // scene, and the scene's presses and keys still down are cancelled.
    virtual bool coversScreen() const = 0;
    // When it does not cover the screen: whether a press at this point (pixels, bottom-left) is its own, so
    // that a banner keeps the taps on itself.
    virtual bool takesPressAt(glm::vec2 position) const {
        (void)position;
        return false;
    }
    // An event the layer took. A press it took brings it that press's moves and release too.
    virtual void onInput(const InputEvent& event) = 0;
};

// Routes a frame's events, in order, between the layers (the last added on top) and the scene. A press
// belongs to whoever took its down event until it is released, wherever it moves.
class InputCapture {
  public:
    InputCapture() = default;
    InputCapture(const InputCapture&) = delete;
    InputCapture& operator=(const InputCapture&) = delete;

    // Not owned: remove a layer before it goes. Adding one twice moves it to the top.
    void add(InputCaptureLayer* layer);
    void remove(InputCaptureLayer* layer);
    bool empty() const { return layers_.empty(); }

    // The events the scene sees: those no layer took, plus a cancel (TouchCancel, PointerCancel, KeyUp)
    // for each of the scene's presses and keys that a covering layer cut off.
    std::vector<InputEvent> filter(const std::vector<InputEvent>& events);

  private:
    enum class Stream { Touch, Pointer, Key };
    struct Held {
        Stream stream;
        int id;
        InputCaptureLayer* owner; // null: the scene
    };

    InputCaptureLayer* coveringLayer() const;
    InputCaptureLayer* layerTakingPressAt(glm::vec2 position) const;
    Held* find(Stream stream, int id);
    void release(Stream stream, int id);
    void cutOffScene(std::vector<InputEvent>& out);
    void route(const InputEvent& e, std::vector<InputEvent>& out);

    std::vector<InputCaptureLayer*> layers_;
    // Touches, pointer buttons and keys that are down, with who took them.
    std::vector<Held> held_;
};

} // namespace engine
