/*
 * Exercises the window layer against a real offscreen GL context: reading pixels back, writing
 * PNGs, carrying SDL events into Input and running WindowLoop. The fixture opens a 64x64 window
 * for each test and skips the test when the machine offers no context. Input tests push events
 * onto SDL's own queue, which SdlEventSource drains when polled, directly or through a Runtime
 * frame. That queue is shared by the whole process, so a test has to consume what it pushes. Image
 * tests draw a known pattern and compare bytes, in memory and after decoding the file.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/PlatformWindow.h"
#include "engine/platform/PngWriter.h"
#include "engine/platform/ReadPixels.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/SdlEventSource.h"
#include "engine/platform/WindowLoop.h"
#include "engine/runtime/Runtime.h"

namespace {

namespace fs = std::filesystem;

// The process id keeps test runs going on at the same time from sharing a file. The same name
// gives the same path again, so a test can ask twice. Nothing is created here.
fs::path tempPng(const std::string& name) {
    return fs::temp_directory_path() / ("smile_platform_" + std::to_string(::getpid()) + "_" + name + ".png");
}

// Bottom half red, top half blue: a flipped read-back shows up as swapped halves.
void clearHalves() {
    // glClear obeys the scissor rectangle, so a test left on would keep the red from filling the
    // whole surface.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    // GL counts rows from the bottom, so y = 32 with height 32 is the upper half of a 64x64
    // surface. The numbers fit that size alone.
    glScissor(0, 32, 64, 32);
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

std::array<int, 4> pixelAt(const std::vector<std::uint8_t>& rgba, int width, int x, int y) {
    // Four bytes a pixel, rows stored one after another with no padding: (10, 63) in a 64-wide
    // image starts at (63 * 64 + 10) * 4 = 16168. x and y must lie inside the image. The bytes are
    // returned as int so that a failed comparison prints numbers.
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

class PlatformOffscreen : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        window = engine::PlatformWindow::openOffscreen(64, 64, &error);
        // Skipping in SetUp also skips the test body, so the tests can use window without checking
        // it for null.
        if (!window) GTEST_SKIP() << "no offscreen GL context on this machine: " << error;
    }
    std::unique_ptr<engine::PlatformWindow> window;
};

void pushKey(Uint32 type, SDL_Keycode code) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    // SDL copies the event into its queue, so passing the address of a local is fine.
    SDL_PushEvent(&e);
}

// SDL's own name of the key an engine key stands for; the two spell only these differently.
std::string sdlNameOf(engine::Key key) {
    // The result is fed to SDL_GetKeyFromName, so an engine key whose name SDL does not know needs
    // its own case here.
    switch (key) {
    case engine::Key::Enter: return "Return";
    case engine::Key::LeftShift: return "Left Shift";
    case engine::Key::RightShift: return "Right Shift";
    case engine::Key::LeftControl: return "Left Ctrl";
    case engine::Key::RightControl: return "Right Ctrl";
    default: return engine::keyName(key);
    }
}

// The engine keys pressed this frame.
std::vector<engine::Key> keysDown() {
    std::vector<engine::Key> down;
    // Scans the full range, from 0, so a stray press of any other key shows up in the list as well
    // as the expected one.
    for (int k = 0; k < static_cast<int>(engine::Key::Count); ++k)
        if (engine::Input::keyDown(static_cast<engine::Key>(k))) down.push_back(static_cast<engine::Key>(k));
    return down;
}

} // namespace

TEST_F(PlatformOffscreen, OpensACoreContextOfTheAskedSizeAndSetsTheScreen) {
    EXPECT_EQ(window->drawableSize(), glm::ivec2(64, 64));
    EXPECT_TRUE(window->offscreen());
    EXPECT_EQ(engine::Screen::width(), 64);
    EXPECT_EQ(engine::Screen::height(), 64);
    // epoxy packs the version as major * 10 + minor, so 33 means OpenGL 3.3.
    EXPECT_GE(epoxy_gl_version(), 33);
    GLint profile = 0;
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    // The profile is a bit mask, hence the test of a single bit.
    EXPECT_TRUE(profile & GL_CONTEXT_CORE_PROFILE_BIT);
}

TEST_F(PlatformOffscreen, ClearColourReadsBackTopDownAndSurvivesThePngRoundTrip) {
    clearHalves();
    const std::vector<std::uint8_t> rgba = engine::readPixels(64, 64);
    ASSERT_EQ(rgba.size(), 64u * 64u * 4u);
    EXPECT_EQ(pixelAt(rgba, 64, 10, 0), (std::array<int, 4>{0, 0, 255, 255})); // first row is the top
    // Row 63 is the bottom of the picture and must be red; with the blue first row this rules out
    // a flipped image.
    EXPECT_EQ(pixelAt(rgba, 64, 10, 63), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    const fs::path path = tempPng("halves");
    ASSERT_TRUE(engine::writePng(path.string(), 64, 64, rgba));
    std::ifstream in(path, std::ios::binary);
    char signature[8] = {};
    in.read(signature, 8);
    // The PNG signature holds a carriage return and line feeds, so the file is opened in binary
    // mode and all 8 bytes are compared.
    EXPECT_EQ(std::string(signature, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    in.close();

    int w = 0, h = 0, channels = 0;
    // The last argument asks for four channels whatever the file holds, so the decoded bytes line
    // up with rgba one for one.
    stbi_uc* decoded = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 64);
    EXPECT_TRUE(std::equal(rgba.begin(), rgba.end(), decoded));
    // stb allocates the pixels and the caller has to release them.
    stbi_image_free(decoded);
    fs::remove(path);
}

TEST_F(PlatformOffscreen, ReadPixelsIgnoresThePackStateTheRendererLeft) {
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // With alignment 8, GL would pad each 12-byte row to 16, and skipping 3 rows would start the
    // write further into the buffer. Either setting would misplace pixels in a tight 60-byte
    // result unless readPixels sets its own.
    glPixelStorei(GL_PACK_ALIGNMENT, 8);
    glPixelStorei(GL_PACK_SKIP_ROWS, 3);
    // 3 pixels a row: rows are not a multiple of 8 bytes.
    const std::vector<std::uint8_t> rgba = engine::readPixels(3, 5);
    ASSERT_EQ(rgba.size(), 3u * 5u * 4u);
    // Looks at the last pixel of each row, where an error from row padding would show.
    for (int y = 0; y < 5; ++y) EXPECT_EQ(pixelAt(rgba, 3, 2, y), (std::array<int, 4>{0, 255, 0, 255})) << y;
    GLint alignment = 0;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    // readPixels must also put the caller's setting back after using its own.
    EXPECT_EQ(alignment, 8);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_SKIP_ROWS, 0);
}

TEST(PlatformPng, RefusesDataThatDoesNotMatchTheSizeAndUnwritablePaths) {
    // A 4x4 RGBA image needs 64 bytes; these are the 48 of an RGB one.
    EXPECT_FALSE(engine::writePng(tempPng("short").string(), 4, 4, std::vector<std::uint8_t>(4 * 4 * 3)));
    // Zero width times 4 does match an empty buffer, so the size itself has to be refused, not
    // just a mismatch.
    EXPECT_FALSE(engine::writePng(tempPng("empty").string(), 0, 4, {}));
    EXPECT_FALSE(fs::exists(tempPng("short")));
    // The data is right for 1x1, which leaves the missing directory as the reason to fail.
    EXPECT_FALSE(engine::writePng("/nonexistent-dir/x.png", 1, 1, std::vector<std::uint8_t>(4)));
}

TEST_F(PlatformOffscreen, EventSourceDeliversPushedEventsAndTheQuit) {
    engine::SdlEventSource events(*window);
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 16;
    down.button.y = 16;
    SDL_PushEvent(&down);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // One poll takes both events, but just the click comes back as input; the quit is kept aside
    // and read through quitRequested.
    const std::vector<engine::InputEvent> polled = events.poll(0, 0.0);
    ASSERT_EQ(polled.size(), 1u);
    EXPECT_EQ(polled[0].type, engine::InputEvent::Type::PointerDown);
    // This window has one pixel per window unit, so only the flip applies: 64 - 16 = 48.
    EXPECT_EQ(polled[0].position, glm::vec2(16.0f, 48.0f));
    EXPECT_TRUE(events.quitRequested());
}

TEST_F(PlatformOffscreen, EveryKeyTheEngineNamesArrivesAsItselfAndAloneWhenPressedInTheWindow) {
    engine::Runtime runtime;
    engine::SdlEventSource events(*window);
    runtime.setInputSource(&events);
    // One runtime serves all the keys in turn, so a key that stayed down or was mixed up with
    // another would spoil a later round.
    for (int k = 1; k < static_cast<int>(engine::Key::Count); ++k) {
        const auto key = static_cast<engine::Key>(k);
        SCOPED_TRACE(engine::keyName(key));
        // Goes from the engine's name to SDL's key code and back through the event source, so the
        // two name tables are checked against each other.
        const SDL_Keycode code = SDL_GetKeyFromName(sdlNameOf(key).c_str());
        ASSERT_NE(code, SDLK_UNKNOWN);
        pushKey(SDL_KEYDOWN, code);
        runtime.frame(1.0 / 60.0);
        // Comparing the whole list, not one key, is what proves that no second key was reported.
        EXPECT_EQ(keysDown(), std::vector<engine::Key>{key});
        // No event is pushed for this frame; the key has to stay held without one.
        runtime.frame(1.0 / 60.0);
        EXPECT_TRUE(engine::Input::key(key)) << "held until released";
        pushKey(SDL_KEYUP, code);
        runtime.frame(1.0 / 60.0);
        EXPECT_TRUE(engine::Input::keyUp(key));
        EXPECT_FALSE(engine::Input::key(key));
    }
}

TEST_F(PlatformOffscreen, TheKeypadsEnterIsEnterAndKeysWithoutANameReachNothing) {
    engine::Runtime runtime;
    engine::SdlEventSource events(*window);
    runtime.setInputSource(&events);
    // An empty list means no engine key may react. Keypad 1 must not pass for the digit key.
    const std::pair<SDL_Keycode, std::vector<engine::Key>> cases[] = {
        {SDLK_KP_ENTER, {engine::Key::Enter}},
        {SDLK_CAPSLOCK, {}},
        {SDLK_F13, {}},
        {SDLK_KP_1, {}},
    };
    for (const auto& [code, expected] : cases) {
        SCOPED_TRACE(SDL_GetKeyName(code));
        pushKey(SDL_KEYDOWN, code);
        runtime.frame(1.0 / 60.0);
        EXPECT_EQ(keysDown(), expected);
        // Released again so that no key is still held when the next case starts.
        pushKey(SDL_KEYUP, code);
        runtime.frame(1.0 / 60.0);
    }
}

TEST_F(PlatformOffscreen, LoopTakesTheScreenshotOnTheFrameThatReachesItsTimeAndStops) {
    engine::Runtime runtime;
    engine::SdlEventSource events(*window);
    int drawn = 0;
    double shotAt = -1;
    const fs::path path = tempPng("loop");
    engine::WindowLoopOptions options;
    // Game time grows by 0.1 a frame whatever the real clock says, so 0.5 s is reached on frame 5.
    // The limit of 100 is there to end the loop if the screenshot never does.
    options.fixedDelta = 0.1;
    options.screenshotAtGameSeconds = 0.5;
    options.draw = [&] {
        ++drawn;
        clearHalves();
    };
    options.screenshot = [&](engine::PlatformWindow& w) {
        // Records game time at the moment of capture; the check allows for rounding, as 0.1 has no
        // exact binary form.
        shotAt = engine::Time::time();
        return engine::saveScreenshot(w, path.string());
    };
    options.maxFrames = 100;
    const engine::WindowLoopResult result = engine::WindowLoop(*window, events).run(runtime, options);
    EXPECT_EQ(result.frames, 5);
    // As many draws as frames: the frame that is captured is drawn too, and nothing is drawn after
    // it.
    EXPECT_EQ(drawn, 5);
    EXPECT_NEAR(shotAt, 0.5, 1e-5);
    EXPECT_TRUE(result.screenshotTaken);
    EXPECT_TRUE(result.screenshotWritten);
    EXPECT_FALSE(result.screenshotEarly);
    EXPECT_FALSE(result.quitByPlayer);

    int w = 0, h = 0, channels = 0;
    stbi_uc* decoded = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded[2], 255); // top-left is blue: drawn before the swap, not after
    EXPECT_EQ(decoded[0], 0);
    stbi_image_free(decoded);
    fs::remove(path);
}

TEST_F(PlatformOffscreen, LoopEndsWhenThePlayerClosesTheWindowOrTheGameQuits) {
    {
        engine::Runtime runtime;
        engine::SdlEventSource events(*window);
        SDL_Event close{};
        close.type = SDL_WINDOWEVENT;
        close.window.event = SDL_WINDOWEVENT_CLOSE;
        // Queued before the loop starts, so the first frame picks it up: the loop counts that one
        // frame and stops, well short of 50.
        SDL_PushEvent(&close);
        engine::WindowLoopOptions options;
        options.fixedDelta = 0.01;
        options.maxFrames = 50;
        const engine::WindowLoopResult result = engine::WindowLoop(*window, events).run(runtime, options);
        EXPECT_TRUE(result.quitByPlayer);
        EXPECT_EQ(result.frames, 1);
    }
    {
        // A new runtime and event source, so the close from the first half cannot end this run.
        engine::Runtime runtime;
        engine::SdlEventSource events(*window);
        engine::WindowLoopOptions options;
        options.fixedDelta = 0.01;
        options.maxFrames = 50;
        int frames = 0;
        options.draw = [&] {
            // Asked for in the middle of frame 3, the quit lets that frame finish and be counted,
            // and no fourth one begins.
            if (++frames == 3) runtime.requestQuit();
        };
        const engine::WindowLoopResult result = engine::WindowLoop(*window, events).run(runtime, options);
        EXPECT_TRUE(result.quitByGame);
        EXPECT_EQ(result.frames, 3);
    }
}

TEST(PlatformWindowOpen, WithoutADisplayTryOpenSaysSoAndOffscreenStillWorks) {
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"))
        GTEST_SKIP() << "a display is reachable here";
    std::string error;
    auto window = engine::PlatformWindow::tryOpen({}, &error);
    // SDL may find a driver that needs neither variable; then there is no refusal to test.
    if (window) GTEST_SKIP() << "a display driver works without DISPLAY: " << SDL_GetCurrentVideoDriver();
    EXPECT_NE(error.find("display"), std::string::npos) << error;
    // SDL_WasInit returns the running subsystems as bits, so 0 means the failed attempt shut video
    // down again.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u); // the refused start is undone

    // Opening offscreen must work in the same process after that refusal. Unequal sides would
    // reveal a swapped width and height.
    auto offscreen = engine::PlatformWindow::openOffscreen(32, 16, &error);
    if (!offscreen) GTEST_SKIP() << "no offscreen GL context on this machine: " << error;
    EXPECT_EQ(offscreen->drawableSize(), glm::ivec2(32, 16));
}
