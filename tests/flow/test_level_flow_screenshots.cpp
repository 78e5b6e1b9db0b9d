// The level flow as drawn, offscreen: the clinic with the patient walked in after set-up, and the close-up
// with the first task's indicators blinking on the teeth.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "engine/core/Screen.h"
#include "engine/gfx/SceneRenderer.h"
#include "engine/platform/PlatformWindow.h"
#include "engine/platform/PngWriter.h"
#include "engine/platform/ReadPixels.h"
#include "engine/render/Camera.h"
#include "flow/CharacterManager.h"
#include "flow/TeethRef.h"
#include "support/LevelFlowTestSupport.h"

using namespace level_flow_test;

namespace {

// Draws the running level flow into an offscreen window and judges the pixels read back, with no
// stored image to compare against. Each test brings the scene to a chosen moment, calls draw for a
// PNG and an RGBA buffer, then measures colours in that buffer. Without an offscreen GL context
// the tests are skipped. The renderer is made at the first draw and has to be released before the
// window.
constexpr int kWidth = 270;
constexpr int kHeight = 480;

class LevelFlowScreenshots : public LevelFlowFixture {
  protected:
    void SetUp() override {
        std::string error;
        window = engine::PlatformWindow::openOffscreen(kWidth, kHeight, &error);
        if (!window) GTEST_SKIP() << "no offscreen GL context on this machine: " << error;
        // The base set-up comes after the window, so the scene is loaded with the offscreen
        // context already open.
        LevelFlowFixture::SetUp();
    }
    void TearDown() override {
        // The renderer holds GL resources, so it goes while the window's context still exists.
        renderer.reset();
        LevelFlowFixture::TearDown();
        window.reset();
        // The screen size is shared state, so it is put back for tests that run later in this
        // process.
        engine::Screen::set(720, 1280);
    }
    std::vector<std::uint8_t> draw(const std::string& png) {
        if (!renderer) renderer = std::make_unique<engine::SceneRenderer>();
        renderer->drawFrame(runtime->scenes(), window->drawableSize());
        auto rgba = engine::readPixels(kWidth, kHeight);
        engine::writePng(png, kWidth, kHeight, rgba);
        return rgba;
    }
    static std::array<int, 3> pixel(const std::vector<std::uint8_t>& rgba, glm::vec3 screen) {
        const int x = std::clamp(static_cast<int>(screen.x), 0, kWidth - 1);
        // Screen y counts up from the bottom while buffer rows count down from the top: y 0 lands
        // on row 479. Clamping keeps points off the edge inside the buffer.
        const int y = kHeight - 1 - std::clamp(static_cast<int>(screen.y), 0, kHeight - 1);
        const std::size_t i = (static_cast<std::size_t>(y) * kWidth + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }

    std::unique_ptr<engine::PlatformWindow> window;
    std::unique_ptr<engine::SceneRenderer> renderer;
};

} // namespace

TEST_F(LevelFlowScreenshots, TheChosenPatientWalksInAndSitsInTheClinic) {
    // The saved choice counts from one, so 4 means characters[3].
    store->SetInt("SelectedPlayer", 4);
    GameManager& gm = load();
    run(3.0);
    const auto pixels = draw("/tmp/level_flow_clinic.png");
    engine::GameObject& patient = *gm.characterManager->characters[3];
    EXPECT_TRUE(patient.activeInHierarchy());
    EXPECT_NEAR(patient.transform().position().x, 0.0f, 0.05f) << "on the chair";
    EXPECT_NEAR(patient.transform().position().z, 0.0f, 0.05f);
    std::set<int> colours;
    // Keeps five bits per channel, so tiny shading differences fall together and a blank or flat
    // frame stays far below 300 colours.
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4)
        colours.insert((pixels[i] >> 3) << 10 | (pixels[i + 1] >> 3) << 5 | (pixels[i + 2] >> 3));
    EXPECT_GT(colours.size(), 300u);
}

TEST_F(LevelFlowScreenshots, TheCloseUpShowsTheFirstTasksCavitiesBlinking) {
    firstLevelIs({taskOf(GPType::Fill, {1, 8}), taskOf(GPType::Dirt, {2})});
    GameManager& gm = loadAndStart();
    // The loading sequence swaps the clinic camera for the close-up one after its first step.
    gm.ClinicCam->setActive(false);
    gm.clinicFadeCam->setActive(false);
    gm.GamePlayCam->setActive(true);
    const engine::Camera& camera = *gm.GamePlayCam->getComponent<engine::Camera>();
    const glm::vec3 cavity = camera.WorldToScreenPoint(
        gm.teethPositions[1]->getComponent<TeethRef>()->hole->transform().position());
    // A positive depth means the cavity is in front of the camera; otherwise its screen position
    // would mean nothing.
    ASSERT_GT(cavity.z, 0.0f);

    // Brightest and darkest phases of the blink, half a second apart.
    run(0.65);
    const auto bright = draw("/tmp/level_flow_closeup_bright.png");
    run(0.5);
    const auto dark = draw("/tmp/level_flow_closeup_dark.png");
    // The cavity tooth round the dark disc is what the indicator tints: red and green move, blue stays.
    int mostRedGreen = 0, mostBlue = 0;
    // Searches a square of 29 by 29 pixels round the cavity and keeps the largest change, so the
    // exact edge of the disc does not matter.
    for (int dy = -14; dy <= 14; ++dy)
        for (int dx = -14; dx <= 14; ++dx) {
            const glm::vec3 at = cavity + glm::vec3(dx, dy, 0);
            const auto a = pixel(bright, at), b = pixel(dark, at);
            mostRedGreen = std::max(mostRedGreen, std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]));
            mostBlue = std::max(mostBlue, std::abs(a[2] - b[2]));
        }
    EXPECT_GT(mostRedGreen, 40) << "the cavity's tint pulses";
    EXPECT_LT(mostBlue, mostRedGreen / 2);
}
