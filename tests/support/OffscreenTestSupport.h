// The offscreen GL window that drawing tests need: opened before their runtime and renderer, closed after
// them (GL objects go first), and the screen size put back.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Screen.h"
#include "engine/gfx/SceneRenderer.h"
#include "engine/platform/PlatformWindow.h"
#include "engine/runtime/Runtime.h"

namespace offscreen_test {

class OffscreenFixture : public ::testing::Test {
  protected:
    // Skips the test on a machine without a GL context: check IsSkipped() after it.
    void openWindow(int width, int height) {
        std::string error;
        window = engine::PlatformWindow::openOffscreen(width, height, &error);
        if (!window) GTEST_SKIP() << "no offscreen GL context on this machine: " << error;
    }
    void startRenderer() {
        renderer = std::make_unique<engine::SceneRenderer>();
        ASSERT_TRUE(renderer->ready());
    }
    void TearDown() override {
        renderer.reset();
        runtime.reset();
        window.reset();
        engine::Screen::set(720, 1280);
    }

    std::unique_ptr<engine::PlatformWindow> window;
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<engine::SceneRenderer> renderer;
};

} // namespace offscreen_test
