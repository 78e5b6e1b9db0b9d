// An offscreen GL window for renderer tests, a test scene with helpers, and pixel probes at screen points.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/gfx/SceneRenderer.h"
#include "engine/mesh/MeshBuilders.h"
#include "engine/platform/PlatformWindow.h"
#include "engine/platform/ReadPixels.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "support/OffscreenTestSupport.h"

namespace gfx_test {

using Rgba = std::array<int, 4>;

// The window is opened before the runtime and the renderer, and closed after them (GL objects first).
class GfxFixture : public offscreen_test::OffscreenFixture {
  protected:
    // Both the window and the readback use this size, and at() computes its offsets from it, so
    // the three must change together.
    static constexpr int kWidth = 96;
    static constexpr int kHeight = 160;

    void SetUp() override {
        openWindow(kWidth, kHeight);
        // A skip inside openWindow() returns only from that helper, so it has to be checked here
        // before anything is built on the window.
        if (IsSkipped()) return;
        runtime = std::make_unique<engine::Runtime>();
        scene = &runtime->scenes().createScene("GfxTest");
        startRenderer();
        if (HasFatalFailure()) return;
    }

    engine::Camera& addCamera(const std::string& name, const glm::vec3& position) {
        engine::GameObject& o = scene->createObject(name);
        o.transform().setPosition(position);
        return o.addComponent<engine::Camera>();
    }
    // The mesh is taken by value and moved into a new shared_ptr, so each call gives its object a
    // mesh of its own.
    engine::GameObject& addMesh(const std::string& name, engine::Mesh mesh, const engine::Material& material,
                                const glm::vec3& position) {
        engine::GameObject& o = scene->createObject(name);
        o.transform().setPosition(position);
        o.addComponent<engine::MeshFilter>(std::make_shared<engine::Mesh>(std::move(mesh)));
        o.addComponent<engine::MeshRenderer>(material);
        return o;
    }

    // Renders one frame and keeps a copy of its pixels for at(). Later scene changes show in the
    // probes only after another draw().
    void draw() {
        renderer->drawFrame(runtime->scenes(), window->drawableSize());
        pixels = engine::readPixels(kWidth, kHeight);
        ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
    // A screen point with (0, 0) at the bottom left, as cameras and rectangles give them.
    Rgba at(glm::vec2 screen) const {
        const int x = std::clamp(static_cast<int>(std::floor(screen.x)), 0, kWidth - 1);
        const int y = std::clamp(static_cast<int>(std::floor(screen.y)), 0, kHeight - 1);
        // Rows are stored from the top while y counts from the bottom, hence the flip. Point
        // (48.5, 0.2) floors to x 48, y 0, so row 159 and byte offset (159 * 96 + 48) * 4 = 61248.
        // Points outside the window are clamped to the nearest edge pixel.
        const std::size_t i = (static_cast<std::size_t>(kHeight - 1 - y) * kWidth + x) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }
    // Depth is dropped, so this reads whatever was drawn at that spot, even a nearer object
    // covering the world point.
    Rgba at(const engine::Camera& camera, const glm::vec3& world) const {
        return at(glm::vec2(camera.WorldToScreenPoint(world)));
    }

    // Not owned: it points into the runtime's scenes and stays null when the test is skipped.
    engine::Scene* scene = nullptr;
    // Four bytes per pixel, empty until the first draw(), which must therefore come before any
    // at().
    std::vector<std::uint8_t> pixels;
};

// A scene with its main camera three units back, clearing to kClear.
class GfxCameraFixture : public GfxFixture {
  protected:
    static constexpr glm::vec4 kClear{0.1f, 0.2f, 0.3f, 1.0f};

    void SetUp() override {
        GfxFixture::SetUp();
        // After a skip there is no scene to add a camera to.
        if (IsSkipped()) return;
        camera = &addCamera("Main", {0, 0, -3});
        camera->backgroundColor = kClear;
    }
    engine::Camera* camera = nullptr;
};

// Rounds to the nearest byte: kClear becomes (26, 51, 77, 255).
inline Rgba rgba(const glm::vec4& c) {
    return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
            static_cast<int>(std::lround(c.b * 255)), static_cast<int>(std::lround(c.a * 255))};
}
// Ranges from 0 to 765; alpha is left out.
inline int brightness(const Rgba& c) { return c[0] + c[1] + c[2]; }
// Compares red, green and blue separately, with the tolerance inclusive: 25 against 26 passes at
// tolerance 1. Alpha is ignored.
inline ::testing::AssertionResult near(const Rgba& actual, const Rgba& expected, int tolerance) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(actual[i] - expected[i]) > tolerance)
            return ::testing::AssertionFailure()
                   << "(" << actual[0] << "," << actual[1] << "," << actual[2] << ") is not within "
                   << tolerance << " of (" << expected[0] << "," << expected[1] << "," << expected[2] << ")";
    return ::testing::AssertionSuccess();
}

} // namespace gfx_test
