/*
 * StartWebFrameLoop fills a single static Loop and registers two callbacks that share it. The
 * browser calls frame, which sizes the canvas, updates the runtime and then draws; onVisibility
 * stops and restarts those calls. When the runtime or afterFrame asks to stop, frame calls end,
 * which unhooks everything before telling the caller.
 */
#include "engine/platform/web/WebFrameLoop.h"

#include <algorithm>
#include <vector>

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "engine/core/Log.h"
#include "engine/input/DeviceBehindPlayer.h"
#include "engine/platform/web/WebAudio.h"
#include "engine/platform/web/WebCanvas.h"
#include "engine/platform/web/WebEventSource.h"
#include "engine/runtime/Runtime.h"

namespace engine {

namespace {

constexpr double kFirstFrameSeconds = 1.0 / 60.0;

// Borrows the runtime, canvas and events but owns the player wrapper, which has to outlive its use
// as the runtime's input source.
struct Loop {
    Runtime* runtime = nullptr;
    WebCanvas* canvas = nullptr;
    WebEventSource* events = nullptr;
    WebFrameLoopOptions options;
    std::unique_ptr<DeviceBehindPlayer> player;
    double last = 0;
    long long frames = 0;
    bool hidden = false;
};

Loop& loop() {
    static Loop instance;
    return instance;
}

double nowSeconds() { return emscripten_get_now() / 1000.0; }

// Both callbacks and the input source are detached before `ended` runs, because from then on the
// caller may destroy what the loop borrowed. For the same reason frame calls this last.
void end() {
    Loop& l = loop();
    emscripten_cancel_main_loop();
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
    l.runtime->setInputSource(nullptr);
    if (l.options.ended) l.options.ended();
}

void frame() {
    Loop& l = loop();
    const double now = nowSeconds();
    // The first frame has no earlier time to subtract. Later ones are capped: with maxDelta 0.25,
    // a 2 second stall advances the game by 0.25.
    const double delta = l.frames == 0 ? kFirstFrameSeconds : std::min(now - l.last, l.options.maxDelta);
    l.last = now;
    l.canvas->refreshSize();
    l.runtime->frame(delta);
    if (l.options.draw) l.options.draw();
    if (++l.frames == 1) EM_ASM(if (Module.onFirstFrame) Module.onFirstFrame(););
    if (l.runtime->quitRequested() || (l.options.afterFrame && !l.options.afterFrame())) end();
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    Loop& l = loop();
    // The flag pairs every pause with one resume, even if the browser reports the same state
    // twice.
    if (event->hidden && !l.hidden) {
        l.hidden = true;
        emscripten_pause_main_loop();
        PauseWebAudio();
        Log::info("web: the page is hidden; the game and its sound pause");
    } else if (!event->hidden && l.hidden) {
        l.hidden = false;
        // The time away is not game time: the next frame counts from now.
        l.last = nowSeconds();
        ResumeWebAudio();
        emscripten_resume_main_loop();
        Log::info("web: the page is shown again; the game goes on");
    }
    return EM_FALSE;
}

} // namespace

void StartWebFrameLoop(Runtime& runtime, WebCanvas& canvas, WebEventSource& events,
                       WebFrameLoopOptions options) {
    Loop& l = loop();
    l.runtime = &runtime;
    l.canvas = &canvas;
    l.events = &events;
    l.options = std::move(options);
    l.frames = 0;
    l.hidden = false;
    if (l.options.player)
        l.player = std::make_unique<DeviceBehindPlayer>(events, *l.options.player);
    else
        l.player.reset();
    runtime.setInputSource(l.player ? static_cast<InputSource*>(l.player.get()) : &events);
    UnlockWebAudioOnFirstTouch();
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibility);
    // 0 frames per second: the browser's animation frames pace the loop (the display's refresh).
    emscripten_set_main_loop(frame, 0, EM_FALSE);
}

} // namespace engine
