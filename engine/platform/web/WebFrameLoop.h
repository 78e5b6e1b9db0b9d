// The browser's frame loop: one frame per animation frame (emscripten_set_main_loop), paused with its sound
// while the page is hidden, as a phone app is in the background.
#pragma once

#include <functional>

namespace engine {

class InputSource;
class Runtime;
class WebCanvas;
class WebEventSource;

struct WebFrameLoopOptions {
    // After each frame's update (a renderer's frame).
    std::function<void()> draw;
    // A player standing in for the person at the page (a bot): the page's events are still drained.
    InputSource* player = nullptr;
    // After each frame; false ends the loop.
    std::function<bool()> afterFrame;
    // Once, when the loop has ended (the game quit or afterFrame said so).
    std::function<void()> ended;
    // A stalled tab must not jump the game ahead.
    double maxDelta = 0.25;
};

// Starts the loop and returns; everything it is given must live until `ended` is called. The page's
// Module.onFirstFrame, when set, is called after the first frame is drawn (the page hides its loading bar).
void StartWebFrameLoop(Runtime& runtime, WebCanvas& canvas, WebEventSource& events,
                       WebFrameLoopOptions options);

} // namespace engine
