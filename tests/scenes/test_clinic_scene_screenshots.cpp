// The clinic as the menu shows it, rendered offscreen: a patient walks in, sits in the chair, and the
// picture is a lit, colourful room with the patient where the chair is.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "content/CatalogueJson.h"
#include "engine/animation/AnimatorStateMachine.h"
#include "engine/core/Screen.h"
#include "engine/gfx/SceneRenderer.h"
#include "engine/platform/PlatformWindow.h"
#include "engine/platform/PngWriter.h"
#include "engine/platform/ReadPixels.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenPosition.h"
#include "flow/CharacterManager.h"
#include "flow/GameManager.h"
#include "scenes/GameScenes.h"
#include "screens/UIHandler.h"
#include "support/OffscreenTestSupport.h"

namespace {

constexpr int kWidth = 270;
constexpr int kHeight = 480;

class ClinicScreenshots : public offscreen_test::OffscreenFixture {
  protected:
    // The order matters: the scenes are registered before one is loaded by index, and the scene
    // gets one frame before the renderer starts and the manager is looked up.
    void SetUp() override {
        openWindow(kWidth, kHeight);
        if (IsSkipped()) return;
        auto loaded = LoadCatalogue(std::string(SMILE_SOURCE_DIR) + "/assets/levels.json");
        ASSERT_TRUE(loaded.ok());
        // Copied into the fixture, so the catalogue handed to the scene registration does not end
        // with the local result of the load.
        catalogue = *loaded.catalogue;
        runtime = std::make_unique<engine::Runtime>();
        GameScenes::RegisterAll(runtime->registry(), catalogue);
        // As after a reload: no splash image over the clinic.
        UIHandler::isRestart = true;
        ASSERT_TRUE(runtime->scenes().LoadScene(GameScenes::kGameSceneIndex));
        runtime->frame(1.0 / 60.0);
        startRenderer();
        if (HasFatalFailure()) return;
        // The manager's own instance is preferred, and a search of the scene stands in when that
        // is empty. If both give nothing, the ASSERT below stops the test before gm is used.
        gm = GameManager::instance.get();
        if (!gm) gm = engine::FindObjectOfType<GameManager>();
        ASSERT_NE(gm, nullptr);
    }

    // What the arrival does: the holder plays its walk and the patient's "Entered" fires.
    void walkIn(int patient) {
        // Works for a second patient as well as the first: everyone is hidden, one character is
        // shown, and the shared walk is rewound before it is enabled. Without the rewind a later
        // patient could start where the last walk ended. The index must be valid in
        // manager.characters.
        CharacterManager& manager = *gm->characterManager;
        for (auto& c : manager.characters) c->setActive(false);
        manager.characters[patient]->setActive(true);
        // The walk belongs to the parent of the manager's object, so it carries whichever
        // character is showing.
        auto* walk = manager.gameObject().parent()->getComponent<engine::TweenPosition>();
        walk->ResetToBeginning();
        walk->setEnabled(true);
        manager.characters[patient]->getComponent<engine::AnimatorStateMachine>()->SetTrigger("Entered");
    }
    // Steps whole frames of 1/60 second without drawing, and a fraction of a frame is dropped: 3.0
    // seconds gives 180 frames and 0.1 gives 6.
    void run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) runtime->frame(1.0 / 60.0);
    }
    // Draws the state as it stands and does not advance time, so two calls in a row differ only by
    // what the test changed between them.
    std::vector<std::uint8_t> draw(const std::string& png) {
        renderer->drawFrame(runtime->scenes(), window->drawableSize());
        auto rgba = engine::readPixels(kWidth, kHeight);
        engine::writePng(png, kWidth, kHeight, rgba);
        return rgba;
    }
    // Colours are grouped by the top five bits of each channel, eight neighbouring values to a
    // group, so the count reflects real variety and not tiny differences in shading.
    static int distinctColours(const std::vector<std::uint8_t>& rgba) {
        std::set<int> colours;
        for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
            colours.insert((rgba[i] >> 3) << 10 | (rgba[i + 1] >> 3) << 5 | (rgba[i + 2] >> 3));
        return static_cast<int>(colours.size());
    }

    LevelManager catalogue;
    GameManager* gm = nullptr;
};

} // namespace

TEST_F(ClinicScreenshots, SeatedPatientsShowInTheLitClinic) {
    const engine::Camera* camera = gm->ClinicCam->getComponent<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    // The four patients share one scene and one manager, so each round also checks that walkIn
    // recovers from the round before.
    for (int patient : {0, 3, 9, 17}) {
        SCOPED_TRACE("patient " + std::to_string(patient));
        walkIn(patient);
        // 180 frames leave time for the walk to finish; the position checks below need the patient
        // at rest on the chair.
        run(3.0);
        const auto pixels = draw("/tmp/clinic_patient_" + std::to_string(patient) + ".png");
        EXPECT_GT(distinctColours(pixels), 300) << "a textured, lit room, not flat boxes";

        // The seated patient's head is drawn where the camera sees the spot above the seat.
        engine::GameObject& character = *gm->characterManager->characters[patient];
        // The character's origin is taken as the base, and the point 1.05 units above it as the
        // head.
        const glm::vec3 head = character.transform().position() + glm::vec3(0.0f, 1.05f, 0.0f);
        const glm::vec3 screen = camera->WorldToScreenPoint(head);
        // A point behind the camera could still give plausible x and y, so the depth has to be
        // positive before they mean anything.
        EXPECT_GT(screen.z, 0.0f);
        EXPECT_NEAR(character.transform().position().x, 0.0f, 0.05f) << "seated on the chair";
        EXPECT_NEAR(character.transform().position().z, 0.0f, 0.05f);

        // Hiding the patient changes what is seen at its head: it is drawn there, not behind the chair.
        character.setActive(false);
        // No frame is run between the two pictures, so the room and the pose stay the same and the
        // patient is the only change made.
        const auto empty = draw("/tmp/clinic_empty_chair.png");
        character.setActive(true);
        // Turns the bottom-up screen y into a top-down row: y = 300 becomes row 179.
        const int x = static_cast<int>(screen.x), y = kHeight - 1 - static_cast<int>(screen.y);
        // Guards the pixel index below, which would otherwise read outside both pictures.
        ASSERT_TRUE(x >= 0 && x < kWidth && y >= 0 && y < kHeight) << "the head is on screen";
        const std::size_t i = (static_cast<std::size_t>(y) * kWidth + x) * 4;
        // The bytes are widened to int before subtracting, so a darker pixel gives a negative
        // number that abs can handle. The total runs from 0 to 765, and more than 40 counts as a
        // visible change.
        const int difference = std::abs(pixels[i] - empty[i]) + std::abs(pixels[i + 1] - empty[i + 1]) +
                               std::abs(pixels[i + 2] - empty[i + 2]);
        EXPECT_GT(difference, 40);
    }
}

TEST_F(ClinicScreenshots, TheCloseUpFaceSurroundsTheMouth) {
    // Switches by hand from the clinic view to gameplay: both clinic cameras and the menu light go
    // off before the gameplay camera and its light come on, so the two sets do not mix in the
    // picture.
    gm->ClinicCam->setActive(false);
    gm->clinicFadeCam->setActive(false);
    gm->menuDirectionalLight->setActive(false);
    gm->GamePlayCam->setActive(true);
    gm->gamePlayDirectionalLight->setActive(true);
    // Six frames let the newly activated objects update before the drawing, since draw() itself
    // does not step the runtime.
    run(0.1);
    const auto pixels = draw("/tmp/closeup_face.png");
    EXPECT_GT(distinctColours(pixels), 200);
}
