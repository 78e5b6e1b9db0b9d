// The close-up mouth rendered offscreen with each tool in turn: a picture, with teeth where the camera looks.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/CatalogueJson.h"
#include "engine/core/Screen.h"
#include "engine/gfx/SceneRenderer.h"
#include "engine/platform/PlatformWindow.h"
#include "engine/platform/PngWriter.h"
#include "engine/platform/ReadPixels.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "flow/TeethRef.h"
#include "scenes/clinic/MouthStage.h"
#include "support/OffscreenTestSupport.h"

namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 640;
// Indexed with the same k as parts.tools, so entry k names the picture and the failure messages of
// tool k. A change in the order of the tools needs the same change here, or pictures are saved
// under the wrong name.
const char* const kToolNames[7] = {"Bling", "Braces", "Change", "Color", "Dirt", "Fill", "Shape"};

class MouthScreenshots : public offscreen_test::OffscreenFixture {
  protected:
    // The window comes first because its outcome decides whether the rest runs at all. The scene
    // is then built by hand: the stage from the catalogue, a camera, a lamp. The renderer starts
    // last, when there is a complete scene to draw.
    void SetUp() override {
        openWindow(kWidth, kHeight);
        // A skip raised inside a helper ends only that helper, so SetUp has to leave by itself.
        if (IsSkipped()) return;
        auto loaded = LoadCatalogue(std::string(SMILE_SOURCE_DIR) + "/assets/levels.json");
        // A failed ASSERT returns from SetUp and keeps the test body from running, so the
        // catalogue is dereferenced below only after a good load.
        ASSERT_TRUE(loaded.ok());
        runtime = std::make_unique<engine::Runtime>();
        engine::Scene& scene = runtime->scenes().createScene("S");
        engine::GameObject& holder = scene.createObject("CloseUp");
        parts = BuildMouthStage(scene, holder, *loaded.catalogue);
        // Position, rotation, field of view and clip planes are all copied from the close-up pose.
        // The tests use this same camera to project teeth into pixels, so drawing and projection
        // agree.
        const CameraPose pose = closeUpCameraPose();
        engine::GameObject& camObject = scene.createObject("TestCloseUpCam");
        camObject.transform().setPosition(pose.position);
        camObject.transform().setRotation(pose.rotation);
        camera = &camObject.addComponent<engine::Camera>();
        camera->fieldOfView = pose.fieldOfView;
        camera->nearClipPlane = pose.nearClip;
        camera->farClipPlane = pose.farClip;
        camera->backgroundColor = glm::vec4(1.0f, 0.8f, 0.82f, 1.0f);
        // The gameplay lamp: from just above the camera into the mouth.
        engine::GameObject& lamp = scene.createObject("TestLamp");
        // The lamp shines along -z and tilts down by about 19 degrees, since 0.35 / 1 is the
        // slope. The direction is normalized first because quatLookAtLH expects a unit vector.
        lamp.transform().setRotation(
            glm::quatLookAtLH(glm::normalize(glm::vec3(0.0f, -0.35f, -1.0f)), glm::vec3(0, 1, 0)));
        lamp.addComponent<engine::Light>().intensity = 1.05f;
        startRenderer();
        if (HasFatalFailure()) return;
    }
    // Steps the runtime by one frame before drawing, so changes made by a test just before the
    // call have had an update when the picture is taken.
    std::vector<std::uint8_t> draw() {
        runtime->frame(1.0 / 60.0);
        renderer->drawFrame(runtime->scenes(), window->drawableSize());
        return engine::readPixels(kWidth, kHeight);
    }
    // Brightest pixel sum in a small box round a screen point (pixels, origin bottom-left).
    static int brightestAround(const std::vector<std::uint8_t>& rgba, glm::vec2 at, int radius) {
        int best = 0;
        for (int y = static_cast<int>(at.y) - radius; y <= static_cast<int>(at.y) + radius; ++y)
            for (int x = static_cast<int>(at.x) - radius; x <= static_cast<int>(at.x) + radius; ++x) {
                // Pixels outside the picture are skipped, so a box over the edge is judged by its
                // visible part and one wholly outside returns 0.
                if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
                // Screen points count y upwards while the pixel rows run from the top down, so y
                // is flipped: y = 0 reads row 639 and y = 639 reads row 0.
                const size_t i = (static_cast<size_t>(kHeight - 1 - y) * kWidth + x) * 4;
                // The sum runs from 0 to 765 and leaves alpha out.
                best = std::max(best, rgba[i] + rgba[i + 1] + rgba[i + 2]);
            }
        return best;
    }
    // Keeps the top five bits of each channel, so slight noise does not count as a new colour. Red
    // 200 and 207 both become 25, while 208 becomes 26. Alpha is ignored.
    static int distinctColours(const std::vector<std::uint8_t>& rgba) {
        std::set<int> colours;
        for (size_t i = 0; i + 3 < rgba.size(); i += 4)
            colours.insert((rgba[i] >> 3) << 10 | (rgba[i + 1] >> 3) << 5 | (rgba[i + 2] >> 3));
        return static_cast<int>(colours.size());
    }

    MouthStageParts parts;
    engine::Camera* camera = nullptr;
};

TEST_F(MouthScreenshots, EachToolInTurnInFrontOfTeethThatShow) {
    for (int k = 0; k < 7; ++k) {
        // Shows tool k and hides the other six in one pass, which also puts away the tool of the
        // previous round.
        for (int j = 0; j < 7; ++j) parts.tools[static_cast<size_t>(j)]->setActive(j == k);
        const std::vector<std::uint8_t> picture = draw();
        // Written before the checks, so the picture is there to look at when one of them fails.
        engine::writePng(std::string("/tmp/sceneB_mouth_") + kToolNames[k] + ".png", kWidth, kHeight,
                         picture);
        EXPECT_GT(distinctColours(picture), 200) << kToolNames[k] << ": a picture, not a flat fill";
        int teethSeen = 0;
        for (int p = 0; p < 12; ++p) {
            // The middle of the crown, in the tooth's own frame.
            const glm::vec3 crown = parts.teethPositions[static_cast<size_t>(p)]->transform().transformPoint(
                glm::vec3(0.0f, 0.25f, 0.1f));
            const glm::vec3 screen = camera->WorldToScreenPoint(crown);
            // Above 600 of 765 means the three channels average more than 200. Radius 3 searches a
            // box of 7 by 7 pixels, which leaves room for small shifts of the projected point.
            if (brightestAround(picture, glm::vec2(screen), 3) > 600) ++teethSeen;
        }
        // The tool in front may hide a tooth or two, never the row.
        EXPECT_GE(teethSeen, 10) << kToolNames[k] << ": bright enamel at the projected tooth centres";
    }
}

// The bling wand's jewels set on a few teeth: each shows on its crown in its own colour, not as enamel.
TEST_F(MouthScreenshots, SetGemsShowOnTheirTeeth) {
    for (int j = 0; j < 7; ++j) parts.tools[static_cast<size_t>(j)]->setActive(j == 0);
    const int gemTeeth[] = {1, 3, 8};
    // The gems are switched on before draw(), so the one picture below serves all three teeth.
    for (int p : gemTeeth)
        parts.teethPositions[static_cast<size_t>(p)]->getComponent<TeethRef>()->gem->setActive(true);
    const std::vector<std::uint8_t> picture = draw();
    engine::writePng("/tmp/sceneB_mouth_gems.png", kWidth, kHeight, picture);
    for (int p : gemTeeth) {
        const glm::vec3 gem = parts.teethPositions[static_cast<size_t>(p)]
                                  ->getComponent<TeethRef>()
                                  ->gem->transform()
                                  .position();
        const glm::vec2 at = glm::vec2(camera->WorldToScreenPoint(gem));
        // The same flip from bottom-up y to top-down rows as in brightestAround, but for one exact
        // pixel. The index holds only for a gem that projects inside the picture.
        const size_t i =
            (static_cast<size_t>(kHeight - 1 - static_cast<int>(at.y)) * kWidth + static_cast<int>(at.x)) * 4;
        // Enamel is near grey-white; the stone is a clearly blue colour.
        EXPECT_GT(picture[i + 2] - picture[i], 60) << "tooth " << p << ": the gem's blue, not enamel";
    }
    // A close look at one stone, to judge its facets.
    const glm::vec3 gem = parts.teethPositions[3]->getComponent<TeethRef>()->gem->transform().position();
    // The offset puts the camera about 0.94 units from the stone, slightly above and to one side.
    // It moves only after the colour checks, because their pixel positions depend on the original
    // pose.
    const glm::vec3 from = gem + glm::vec3(0.1f, 0.25f, 0.9f);
    camera->transform().setPosition(from);
    camera->transform().setRotation(glm::quatLookAtLH(glm::normalize(gem - from), glm::vec3(0, 1, 0)));
    engine::writePng("/tmp/sceneB_mouth_gem_close.png", kWidth, kHeight, draw());
}

} // namespace
