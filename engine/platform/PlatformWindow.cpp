// SDL owns the window and the context; epoxy resolves GL calls against whichever context is current.
#include "engine/platform/PlatformWindow.h"

#include <SDL.h>
#include <glm/common.hpp>

#include <algorithm>
#include <cmath>
#include <epoxy/gl.h>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/platform/KeepGlDriverLoaded.h"

namespace engine {

namespace {
// Opens an SDL window with a GL 3.3 core context, on a desktop or through SDL's offscreen driver,
// and reports its sizes to engine::Screen. The public openers end in open(), which starts SDL
// video, makes the window, then the context, and only then touches GL. Each successful open holds
// one count on SDL's video subsystem, which the destructor gives back. Sizes flow from the SDL
// drawable through FitGameArea into Screen, so updateScreen() has to run again after a resize.
constexpr float kFallbackDpi = 160.0f;

// SDL keeps only its latest error message, so build this text before another SDL call can replace
// it.
std::string sdlError(const std::string& what) { return what + ": " + SDL_GetError(); }

// SDL reads these attributes when it creates the window and the context, so this has to run before
// SDL_CreateWindow; set later, they would not shape the existing window.
void requestCoreContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    // macOS only hands out core contexts that are forward compatible.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // Sprite masks draw through the stencil buffer.
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}
} // namespace

std::unique_ptr<PlatformWindow> PlatformWindow::tryOpen(const WindowOptions& options, std::string* error) {
    return open(options, false, error);
}

std::unique_ptr<PlatformWindow> PlatformWindow::openOffscreen(int width, int height, std::string* error) {
    return openOffscreen(width, height, 0.0f, error);
}

// High DPI and screen fitting are both off so that the requested size is also the size in pixels.
// contentAspect only places the game area inside that size; 0 gives the game all of it.
std::unique_ptr<PlatformWindow> PlatformWindow::openOffscreen(int width, int height, float contentAspect,
                                                              std::string* error) {
    WindowOptions options;
    options.contentAspect = contentAspect;
    options.fitScreen = false;
    options.title = "offscreen";
    options.width = width;
    options.height = height;
    options.resizable = false;
    options.highDpi = false;
    // Nothing is shown, so there is nothing to wait for.
    options.vsync = false;
    return open(options, true, error);
}

std::unique_ptr<PlatformWindow> PlatformWindow::open(const WindowOptions& options, bool offscreen,
                                                     std::string* error) {
    // Shared failure exit: logs the message and copies it out if the caller asked for it. The
    // message is complete before the partly built window is destroyed on return, so SDL calls in
    // the destructor cannot change it.
    auto fail = [&](const std::string& message) -> std::unique_ptr<PlatformWindow> {
        Log::error(message);
        if (error) *error = message;
        return nullptr;
    };
    // Checked before SDL is started, so this exit has nothing to undo.
    if (options.width <= 0 || options.height <= 0)
        return fail("window size must be positive, got " + std::to_string(options.width) + "x" +
                    std::to_string(options.height));

    const bool videoWasUp = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    if (offscreen && videoWasUp) {
        // The driver is picked once per video start; a running desktop video cannot switch to offscreen.
        const char* driver = SDL_GetCurrentVideoDriver();
        if (!driver || std::string(driver) != "offscreen")
            return fail(std::string("offscreen window: SDL video already runs on the \"") +
                        (driver ? driver : "?") + "\" driver");
    }
    // The hint is in force only while video starts. Left set, it would steer a later desktop
    // window to the offscreen driver too.
    if (offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // SDL counts these starts: with video already running this only raises the count, and other
    // open windows keep the subsystem alive when this one closes.
    const int initResult = SDL_InitSubSystem(SDL_INIT_VIDEO);
    if (offscreen) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (initResult != 0)
        return fail(sdlError(offscreen ? "cannot start SDL's offscreen video driver"
                                       : "cannot open a display (no window system reachable)"));

    if (!offscreen) {
        // With no display SDL falls back to drivers that show nothing; a screen-less run asks for offscreen.
        const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        if (driver == "offscreen" || driver == "dummy") {
            // No PlatformWindow exists yet to do this in its destructor, so the count taken above
            // is given back by hand.
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return fail("cannot open a display: SDL found only its \"" + driver +
                        "\" video driver (is DISPLAY or WAYLAND_DISPLAY set?)");
        }
    }

    // The constructor is private, which rules out std::make_unique.
    std::unique_ptr<PlatformWindow> window(new PlatformWindow());
    window->offscreen_ = offscreen;
    window->contentAspect_ = options.contentAspect;

    requestCoreContext();
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (offscreen) flags |= SDL_WINDOW_HIDDEN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    window->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       options.width, options.height, flags);
    // From here the destructor undoes what was made, including the video start.
    if (!window->window_) return fail(sdlError("cannot create a window"));

    window->context_ = SDL_GL_CreateContext(window->window_);
    if (!window->context_) return fail(sdlError("cannot create an OpenGL 3.3 core context"));
    if (SDL_GL_MakeCurrent(window->window_, window->context_) != 0)
        return fail(sdlError("cannot make the OpenGL context current"));
    // epoxy reports major * 10 + minor and needs a current context to ask. A 4.6 driver gives 46
    // and passes; 3.2 gives 32 and is refused as "3.2".
    const int version = epoxy_gl_version();
    if (version < 33)
        return fail("OpenGL 3.3 is needed, the driver gives " + std::to_string(version / 10) + "." +
                    std::to_string(version % 10));

    keepGlDriverLoaded();

    if (options.vsync) {
        // Adaptive vsync first would tear; plain vsync, or none and the loop paces itself.
        window->vsync_ = SDL_GL_SetSwapInterval(1) == 0;
        if (!window->vsync_) SDL_GL_SetSwapInterval(0);
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    // Fitting may resize the window, so it comes before updateScreen(), which then publishes the
    // final size.
    if (!offscreen && options.fitScreen) window->fitToScreen(options);
    window->updateScreen();
    Log::info(std::string("window open: ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", " +
              std::to_string(window->drawableSize().x) + "x" + std::to_string(window->drawableSize().y) +
              (window->vsync_ ? ", vsync" : ", no vsync"));
    return window;
}

// Also runs for a half-opened window, hence the null checks. The order is the reverse of open():
// context, window, then the video count.
PlatformWindow::~PlatformWindow() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void PlatformWindow::swap() { SDL_GL_SwapWindow(window_); }

glm::ivec2 PlatformWindow::drawableSize() const {
    glm::ivec2 size(0);
    SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

glm::ivec2 PlatformWindow::windowSize() const {
    glm::ivec2 size(0);
    SDL_GetWindowSize(window_, &size.x, &size.y);
    return size;
}

float PlatformWindow::dotsPerInch() const {
    float dpi = 0;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (!offscreen_ && display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0 && dpi > 0)
        return dpi;
    // Unknown physical size: a phone-like density, scaled with the high-DPI factor.
    const glm::ivec2 window = windowSize(), drawable = drawableSize();
    const float scale = window.x > 0 ? static_cast<float>(drawable.x) / static_cast<float>(window.x) : 1.0f;
    // With a 450-wide window and a 900-wide drawable the scale is 2, giving 320 dpi.
    return kFallbackDpi * scale;
}

// Example: 450x800 at 144 dpi without system scaling grows by 1.5 to 675x1200. A usable area of
// 1920x1080 leaves 972 units of height, so it shrinks by 0.81 to 547x972.
void PlatformWindow::fitToScreen(const WindowOptions& options) {
    const int display = std::max(SDL_GetWindowDisplayIndex(window_), 0);
    float dpi = 0;
    // A failed query becomes zero, which WindowSizeForScreen takes as unknown: no enlargement for
    // the density here, no shrinking for the usable area below.
    if (SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0) dpi = 0;
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) usable = {0, 0, 0, 0};
    // Where the window system scales by itself (Wayland, macOS) the drawable is already larger than the
    // window, whose units are then the eye's.
    const glm::ivec2 wanted = WindowSizeForScreen({options.width, options.height}, dpi,
                                                  drawableSize() != windowSize(), {usable.w, usable.h});
    if (wanted == glm::ivec2(options.width, options.height)) return;
    SDL_SetWindowSize(window_, wanted.x, wanted.y);
    // The window was centred at its old size, so the new size needs centring again.
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                          SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    Log::info("window sized " + std::to_string(wanted.x) + "x" + std::to_string(wanted.y) +
              " for the screen (" + std::to_string(static_cast<int>(dpi)) + " dpi)");
}

void PlatformWindow::setIcon(int width, int height, const std::vector<std::uint8_t>& rgba) {
    // SDL will read height rows of width * 4 bytes, so the buffer must match exactly: 4096 bytes
    // for 32x32. Anything else leaves the icon as it was.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) return;
    // SDL copies the pixels; the surface only borrows them for the call.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width,
                                                           height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!icon) return;
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

// Computed afresh from the current drawable. For 1600x900 and an aspect of 0.5625 the area is
// 506x900 at x = 547.
GameArea PlatformWindow::gameArea() const { return FitGameArea(drawableSize(), contentAspect_); }

void PlatformWindow::updateScreen() {
    const GameArea area = gameArea();
    // Screen receives the game area's size without the bars, while the density is that of the
    // whole window.
    Screen::set(area.size.x, area.size.y, dotsPerInch());
}

} // namespace engine
