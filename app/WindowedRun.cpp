#include "app/WindowedRun.h"

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <tuple>

#include <SDL.h>

#include "app/GameIdentity.h"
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
#include "engine/text/FacesReadAhead.h"
#include "engine/text/Font.h"
#include "engine/text/FontconfigSource.h"
#include "scenes/art/TitleSplashArt.h"

namespace {
// The look of the phone build: portrait 9:16, kept in a window of any other shape.
constexpr int kWindowWidth = 450;
constexpr int kWindowHeight = 800;
constexpr float kGameAspect = 9.0f / 16.0f;
// Screenshots are rendered at a phone's resolution whatever the desktop is.
constexpr int kScreenshotWidth = 720;
// The same 9:16 shape as the window at 1.6 times its size: 720 / 450 = 1280 / 800.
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
    std::unique_ptr<engine::PlatformWindow> opened = engine::PlatformWindow::tryOpen(window, &error);
    if (opened) {
        // The installed icon's picture, for window systems that take it from the window.
        const engine::TextureImage icon = art::PaintGameIcon(64);
        opened->setIcon(icon.width, icon.height, icon.rgba);
    }
    return opened;
}

void ResizeGameWindow(engine::PlatformWindow& window, int width, int height) {
    SDL_SetWindowSize(window.sdlWindow(), std::max(1, width * kWindowWidth / kScreenshotWidth),
                      std::max(1, height * kWindowHeight / kScreenshotHeight));
}

std::string WhyNotWritable(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return "it is a folder";
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty() && !std::filesystem::is_directory(parent, ec)) return "its folder does not exist";
    return {};
}

std::shared_ptr<engine::FontSource> GameFonts(std::ostream& err) {
    return std::make_shared<engine::FacesReadAhead>(
        std::make_shared<engine::FontconfigSource>(UsableFontPlaces(GameIdentity().fontVariable, err)));
}

engine::FontconfigSource::Settings UsableFontPlaces(std::string_view variable, std::ostream& err) {
    engine::FontconfigSource::Settings places = engine::FontconfigSource::fromEnvironment(variable);
    if (!places.overrideFile) return places;
    // A font the variable names that cannot be read would leave the game without text: the installed one is
    // used instead, and the player told why.
    std::string why;
    std::error_code ec;
    if (std::filesystem::is_directory(*places.overrideFile, ec))
        why = "it is a folder, not a font file";
    else if (!engine::Font::loadFile(*places.overrideFile, &why))
        why = why.empty() ? "it cannot be read as a font" : why;
    if (why.empty()) return places;
    err << "smileclinic: " << variable << "=" << places.overrideFile->string() << ": " << why
        << "; using the installed font\n";
    places.overrideFile.reset();
    return places;
}

WindowedRunResult RunWindowed(engine::Runtime& runtime, engine::PlatformWindow& window,
                              const GameOptions& options, std::ostream& err, const WindowedBot& bot,
                              engine::HouseAdView* houseAds, std::function<void(double)> frameDone,
                              std::shared_ptr<engine::FontSource> fonts) {
    engine::SdlEventSource events(window);
    // A mouse player plays what the game reads from touches.
    engine::Input::setMouseActsAsTouch(true);
    engine::SceneRenderer renderer(engine::ShaderDialect::Desktop330,
                                   fonts ? std::move(fonts) : GameFonts(err));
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
    // The first frame's picture drawn once before it, unseen (the first frame clears it): the rasteriser
    // compiles its shader variants and the pictures go up here, at launch, not inside the first frame.
    loop.draw();
    const engine::WindowLoopResult result = engine::WindowLoop(window, events).run(runtime, loop);
    engine::Input::setMouseActsAsTouch(false);
    if (!options.screenshot.empty() && !result.screenshotWritten) {
        const std::string why = WhyNotWritable(options.screenshot);
        err << "smileclinic: the screenshot " << options.screenshot << " could not be written"
            << (why.empty() ? "" : ": ") << why << "\n";
    }
    return {result.frames, result.gameSeconds, result.quitByPlayer, result.screenshotWritten};
}
