// The offscreen GL window that drawing tests need: opened before their runtime and renderer, closed after
// them (GL objects go first), and the screen size put back. `OffscreenOn<Base>` adds it to any fixture whose
// own tear-down ends its runtime; `OffscreenFixture` is it on a fixture that only holds a runtime.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Screen.h"
#include "engine/gfx/SceneRenderer.h"
#include "engine/platform/PlatformWindow.h"
#include "engine/runtime/Runtime.h"

namespace offscreen_test {

template <class Base> class OffscreenOn : public Base {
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
        Base::TearDown();
        window.reset();
        engine::Screen::set(720, 1280);
    }

    std::unique_ptr<engine::PlatformWindow> window;
    std::unique_ptr<engine::SceneRenderer> renderer;
};

// A fixture whose runtime the drawing test makes itself.
class RuntimeOwner : public ::testing::Test {
  protected:
    void TearDown() override { runtime.reset(); }
    std::unique_ptr<engine::Runtime> runtime;
};

class OffscreenFixture : public OffscreenOn<RuntimeOwner> {};

} // namespace offscreen_test
