#include "app/WindowedRun.h"

#include <ostream>
#include <tuple>

#include "app/HeadlessLoop.h"
#include "engine/gfx/GameAreaFrame.h"
#include "engine/gfx/SceneRenderer.h"
#include "engine/input/Input.h"
#include "engine/platform/PlatformWindow.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/SdlEventSource.h"
#include "engine/platform/WindowLoop.h"
#include "engine/runtime/Runtime.h"
#include "engine/services/HouseAdView.h"
#include "engine/text/FontconfigSource.h"

namespace {
// The look of the phone build: portrait 9:16, kept in a window of any other shape.
constexpr int kWindowWidth = 450;
constexpr int kWindowHeight = 800;
constexpr float kGameAspect = 9.0f / 16.0f;
// Screenshots are rendered at a phone's resolution whatever the desktop is.
constexpr int kScreenshotWidth = 720;
constexpr int kScreenshotHeight = 1280;
} // namespace

std::unique_ptr<engine::PlatformWindow> OpenGameWindow(const GameOptions& options, std::string& error) {
    if (!options.screenshot.empty()) {
        const auto [w, h] = options.windowSize.value_or(std::pair{kScreenshotWidth, kScreenshotHeight});
        return engine::PlatformWindow::openOffscreen(w, h, kGameAspect, &error);
    }
    engine::WindowOptions window;
    window.title = "Smile Clinic";
    std::tie(window.width, window.height) =
        options.windowSize.value_or(std::pair{kWindowWidth, kWindowHeight});
    window.contentAspect = kGameAspect;
    // A size asked for is the size given.
    window.fitScreen = !options.windowSize;
    return engine::PlatformWindow::tryOpen(window, &error);
}

WindowedRunResult RunWindowed(engine::Runtime& runtime, engine::PlatformWindow& window,
                              const GameOptions& options, std::ostream& err, const WindowedBot& bot,
                              engine::HouseAdView* houseAds) {
    engine::SdlEventSource events(window);
    // A mouse player plays what the game reads from touches.
    engine::Input::setMouseActsAsTouch(true);
    engine::SceneRenderer renderer(
        engine::ShaderDialect::Desktop330,
        std::make_shared<engine::FontconfigSource>(
            engine::FontconfigSource::fromEnvironment(runtime.app().fontVariable)));
    if (!renderer.ready()) err << "smileclinic: the renderer could not build its shaders; see --verbose\n";
    if (houseAds) renderer.setTopOverlay([houseAds] { return houseAds->refresh(); });

    engine::WindowLoopOptions loop;
    engine::GameAreaFrame frame;
    loop.draw = [&] {
        frame.draw(window.drawableSize(), window.gameArea(), [&](glm::ivec2 size, unsigned framebuffer) {
            renderer.drawFrame(runtime.scenes(), size, framebuffer);
        });
    };
    loop.maxFrames = options.frames;
    loop.player = bot.player;
    loop.afterFrame = bot.afterFrame;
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
