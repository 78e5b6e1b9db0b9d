// The game window and its OpenGL 3.3 core context on SDL2: a phone-shaped desktop window, or a hidden
// offscreen one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/platform/GameArea.h"

struct SDL_Window;

namespace engine {

struct WindowOptions {
    std::string title = "Game";
    // Logical size; portrait 9:16 like a phone.
    int width = 450;
    int height = 800;
    bool resizable = true;
    bool highDpi = true;
    bool vsync = true;
    // The game's shape (width / height) kept in any window shape, with bars round it; 0 fills the window.
    float contentAspect = 0.0f;
    // On a dense screen whose window system does not scale windows itself, the window is made larger by
    // the screen's density over 96 dpi (in quarter steps), so it has the same size to the eye; it never
    // grows past the screen's usable area (then it shrinks in its own shape).
    bool fitScreen = true;
};

class PlatformWindow {
  public:
    // A desktop window; null when no display or no GL 3.3 context can be had, with the reason in `error`.
    static std::unique_ptr<PlatformWindow> tryOpen(const WindowOptions& options = {},
                                                   std::string* error = nullptr);
    // A hidden window of exactly this many pixels through SDL's offscreen driver: no display needed.
    static std::unique_ptr<PlatformWindow> openOffscreen(int width, int height, std::string* error = nullptr);
    // The same, keeping the game's shape inside it as a window does (a landscape picture of the game).
    static std::unique_ptr<PlatformWindow> openOffscreen(int width, int height, float contentAspect,
                                                         std::string* error);

    ~PlatformWindow();
    PlatformWindow(const PlatformWindow&) = delete;
    PlatformWindow& operator=(const PlatformWindow&) = delete;

    void swap();
    // What GL draws into, in pixels (larger than the window size on high-DPI screens).
    glm::ivec2 drawableSize() const;
    // In the window system's units, which mouse events use.
    glm::ivec2 windowSize() const;
    // Where the game draws in the drawable: all of it, or its shape centred with bars round it.
    GameArea gameArea() const;
    // Re-reads the sizes into engine::Screen (the game area's pixels); call after a resize.
    void updateScreen();

    // The window's icon for the window system's title bar and task switcher: RGBA8, rows top-down.
    void setIcon(int width, int height, const std::vector<std::uint8_t>& rgba);

    bool offscreen() const { return offscreen_; }
    // False when the driver refused a swap interval of 1; the loop then paces itself.
    bool vsync() const { return vsync_; }
    SDL_Window* sdlWindow() const { return window_; }

  private:
    PlatformWindow() = default;
    static std::unique_ptr<PlatformWindow> open(const WindowOptions& options, bool offscreen,
                                                std::string* error);
    float dotsPerInch() const;
    void fitToScreen(const WindowOptions& options);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool offscreen_ = false;
    bool vsync_ = false;
    float contentAspect_ = 0.0f;
};

} // namespace engine
