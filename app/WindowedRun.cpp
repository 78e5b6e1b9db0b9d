#include "app/WindowedRun.h"

#include <ostream>

#include "app/HeadlessLoop.h"
#include "engine/gfx/SceneRenderer.h"
#include "engine/input/Input.h"
#include "engine/platform/PlatformWindow.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/SdlEventSource.h"
#include "engine/platform/WindowLoop.h"
#include "engine/runtime/Runtime.h"
#include "engine/services/HouseAdView.h"
#include "engine/text/FontLocator.h"

namespace {
// The look of the phone build: portrait 9:16.
constexpr int kWindowWidth = 450;
constexpr int kWindowHeight = 800;
// Screenshots are rendered at a phone's resolution whatever the desktop is.
constexpr int kScreenshotWidth = 720;
constexpr int kScreenshotHeight = 1280;
} // namespace

std::unique_ptr<engine::PlatformWindow> OpenGameWindow(const GameOptions& options, std::string& error) {
    if (!options.screenshot.empty())
        return engine::PlatformWindow::openOffscreen(kScreenshotWidth, kScreenshotHeight, &error);
    engine::WindowOptions window;
    window.title = "Smile Clinic";
    window.width = kWindowWidth;
    window.height = kWindowHeight;
    return engine::PlatformWindow::tryOpen(window, &error);
}

WindowedRunResult RunWindowed(engine::Runtime& runtime, engine::PlatformWindow& window,
                              const GameOptions& options, std::ostream& err, const WindowedBot& bot,
                              engine::HouseAdView* houseAds, std::function<void(double)> frameDone) {
    engine::SdlEventSource events(window);
    // A mouse player plays what the game reads from touches.
    engine::Input::setMouseActsAsTouch(true);
    engine::SceneRenderer renderer(engine::ShaderDialect::Desktop330,
                                   engine::FontLocator::systemPlaces(runtime.app().fontVariable));
    if (!renderer.ready()) err << "smileclinic: the renderer could not build its shaders; see --verbose\n";
    if (houseAds) renderer.setTopOverlay([houseAds] { return houseAds->refresh(); });

    engine::WindowLoopOptions loop;
    loop.draw = [&] { renderer.drawFrame(runtime.scenes(), window.drawableSize()); };
    loop.maxFrames = options.frames;
    loop.player = bot.player;
    loop.afterFrame = bot.afterFrame;
    loop.frameDone = std::move(frameDone);
    loop.stopAtGameSeconds = options.seconds;
    if (!options.screenshot.empty()) {
        // The same picture on any machine: fixed frames, as in a headless run.
        loop.fixedDelta = kHeadlessFrameSeconds;
        loop.screenshotAtGameSeconds = options.screenshotAt;
        loop.screenshot = [&](engine::PlatformWindow& w) {
            return engine::saveScreenshot(w, options.screenshot);
        };
    }
    const engine::WindowLoopResult result = engine::WindowLoop(window, events).run(runtime, loop);
    engine::Input::setMouseActsAsTouch(false);
    if (!options.screenshot.empty() && !result.screenshotWritten)
        err << "smileclinic: the screenshot " << options.screenshot << " could not be written\n";
    return {result.frames, result.gameSeconds, result.quitByPlayer, result.screenshotWritten};
}
