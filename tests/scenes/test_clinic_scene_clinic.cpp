// The game scene built headless, checked by what its wiring does: the patients sit down, each face type
// dresses the close-up with its own decoration, the menu frames the seated patient and the play view the
// teeth, a painted tooth wears the clinic's paint; and the catalogue's materials all resolve.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "content/CatalogueJson.h"
#include "content/SaveKeys.h"
#include "engine/animation/AnimatorStateMachine.h"
#include "engine/core/Log.h"
#include "engine/gfx/FrameScene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextureLibrary.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenPosition.h"
#include "flow/CharacterManager.h"
#include "flow/GameManager.h"
#include "scenes/GameScenes.h"
#include "scenes/art/ClinicArt.h"
#include "scenes/clinic/CamerasAuthoring.h"
#include "scenes/clinic/ClinicMaterials.h"
#include "scenes/clinic/MouthStage.h"
#include "support/LevelFlowTestSupport.h"
#include "tools/ColorToolScript.h"

using engine::GameObject;

namespace {

// A failed load is recorded and an empty catalogue returned, so the missing result is never
// dereferenced and the test goes on to report its own failures.
LevelManager ShippedCatalogue() {
    auto loaded = LoadCatalogue(std::string(SMILE_SOURCE_DIR) + "/assets/levels.json");
    EXPECT_TRUE(loaded.ok());
    return loaded.ok() ? *loaded.catalogue : LevelManager{};
}

// Builds the real scene from the shipped catalogue for each test. A fatal failure in SetUp keeps
// the test body from running, so tests may use gm without checking it. The scene owns that object;
// the fixture only points at it.
class ClinicSceneBuilt : public ::testing::Test {
  protected:
    void SetUp() override {
        catalogue = ShippedCatalogue();
        GameScenes::RegisterAll(runtime.registry(), catalogue);
        ASSERT_TRUE(runtime.scenes().LoadScene(GameScenes::kGameSceneIndex));
        runtime.frame(1.0 / 60.0);
        gm = engine::FindObjectOfType<GameManager>(true);
        ASSERT_NE(gm, nullptr);
    }
    // Declared before the runtime, so it is destroyed after it.
    LevelManager catalogue;
    engine::Runtime runtime;
    GameManager* gm = nullptr;
};

} // namespace

TEST_F(ClinicSceneBuilt, EveryPatientSitsDownOnceEntered) {
    const auto& list = gm->characterManager->characters;
    ASSERT_EQ(list.size(), 18u);
    for (const auto& patient : list) {
        // The patient is switched on before its trigger is set, so that its state machine is
        // running when the frames below step it.
        patient->setActive(true);
        patient->getComponent<engine::AnimatorStateMachine>()->SetTrigger("Entered");
    }
    // 180 frames of 1/60 s are three seconds, the time allowed for the walk-in to reach the
    // sitting state.
    for (int i = 0; i < 180; ++i) runtime.frame(1.0 / 60.0);
    for (std::size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(list[i]->getComponent<engine::AnimatorStateMachine>()->currentStateName(), "Sit")
            << "patient " << i;
}

// A game opened again in one process draws through a new renderer: the pictures whose pixels went to the
// first renderer's GPU are forgotten, and the next build of the scene paints them again.
TEST_F(ClinicSceneBuilt, PicturesForgottenAfterTheirPixelsWentArePaintedAgainByTheNextBuild) {
    engine::TextureLibrary& library = engine::TextureLibrary::global();
    // A set, because several materials can share one texture. Names the library does not hold are
    // left out, since there is nothing to release for them.
    std::set<std::string> names;
    for (const engine::MeshRenderer* r : engine::FrameScene::collect(runtime.scenes()).renderers)
        for (const engine::Material& m : r->materials())
            if (!m.texture.empty() && library.contains(m.texture)) names.insert(m.texture);
    // Without a minimum the loops below could pass over an empty set.
    ASSERT_GE(names.size(), 3u) << "the clinic draws pictures";
    for (const std::string& name : names) library.releasePixels(name);
    // Forgetting drops the entries left without pixels, so the order matters: the pixels have to
    // be released first. The next build then finds no entry under these names and has to paint.
    library.forgetPixelless();

    ASSERT_TRUE(runtime.scenes().LoadScene(GameScenes::kGameSceneIndex));
    runtime.frame(1.0 / 60.0);
    for (const std::string& name : names) {
        const engine::TextureImage* image = library.find(name);
        ASSERT_NE(image, nullptr) << name;
        // Four bytes per pixel: a 64 by 64 picture needs 16384. The cast makes the product
        // unsigned and wide before it is multiplied. An entry that came back without pixels would
        // fail here, though the name is found.
        EXPECT_EQ(image->rgba.size(), static_cast<std::size_t>(image->width) * image->height * 4) << name;
    }
}

TEST_F(ClinicSceneBuilt, PatientsDifferAndTheWalkInSeatsThemOnTheChair) {
    const auto& list = gm->characterManager->characters;
    ASSERT_EQ(list.size(), 18u);
    // Recognisably different: no two patients share shirt and skin materials' colours.
    auto colourOf = [](const GameObject& patient, const char* part) {
        const GameObject* o = patient.findChild(part);
        const auto* r = o ? o->getComponent<engine::MeshRenderer>() : nullptr;
        // Minus one is no real colour, so it marks a missing part. Two patients lacking both parts
        // compare equal and fail the test, so a renamed child does not slip through.
        return r ? r->materials().front().color : glm::vec4(-1.0f);
    };
    // Visits each pair once. A shared shirt or a shared skin colour is allowed; only both together
    // count as looking alike.
    for (std::size_t a = 0; a < list.size(); ++a)
        for (std::size_t b = a + 1; b < list.size(); ++b)
            EXPECT_FALSE(colourOf(*list[a], "body") == colourOf(*list[b], "body") &&
                         colourOf(*list[a], "head") == colourOf(*list[b], "head"))
                << "patients " << a << " and " << b << " look alike";

    // The walk-in has two halves: the tween moves the holder above the patients, and the trigger
    // moves the patient's own state machine on. The seat position is right only when both have
    // finished.
    GameObject& holder = *gm->characterManager->gameObject().parent();
    holder.getComponent<engine::TweenPosition>()->setEnabled(true);
    list[0]->getComponent<engine::AnimatorStateMachine>()->SetTrigger("Entered");
    for (int i = 0; i < 180; ++i) runtime.frame(1.0 / 60.0);
    EXPECT_EQ(list[0]->getComponent<engine::AnimatorStateMachine>()->currentStateName(), "Sit");
    // The chair stands at the origin, so each coordinate must come to zero within a thousandth.
    const glm::vec3 seat = list[0]->transform().position();
    EXPECT_NEAR(seat.x, 0.0f, 1e-3f);
    EXPECT_NEAR(seat.y, 0.0f, 1e-3f);
    EXPECT_NEAR(seat.z, 0.0f, 1e-3f);
}

namespace {

// Adds view checks to the level flow fixture. A test collects a frame, picks its screen cameras,
// and asks whether an object falls inside their view.
class ClinicViews : public level_flow_test::LevelFlowFixture {
  protected:
    // What the cameras that draw the scene onto the screen are (the backdrop-only and render-texture ones
    // left out).
    static std::vector<const engine::Camera*> screenCameras(const engine::FrameScene& frame) {
        std::vector<const engine::Camera*> cameras;
        for (const engine::Camera* c : frame.cameras)
            if (c->targetTexture.empty() && c->cullingMask != 0) cameras.push_back(c);
        return cameras;
    }
    static bool sees(const engine::Camera& camera, const GameObject& object) {
        // In viewport coordinates x and y run from 0 to 1 across the picture and z is the distance
        // in front of the camera. Just the object's origin is tested, not its outline or whether
        // something hides it, and the camera must also draw its layer.
        const glm::vec3 v = camera.WorldToViewportPoint(object.transform().position());
        return v.z > camera.nearClipPlane && v.z < camera.farClipPlane && v.x > 0.0f && v.x < 1.0f &&
               v.y > 0.0f && v.y < 1.0f && camera.drawsLayer(object.layer());
    }
    // Collects anew at each call, so a frame taken before a change can be compared with one taken
    // after it.
    engine::FrameScene drawn() const { return engine::FrameScene::collect(runtime->scenes()); }
    GameObject& seatedHead(GameManager& gm) {
        return *gm.characterManager->characters[static_cast<std::size_t>(gm.CurrentCharacter())]->findChild(
            "head");
    }
};

} // namespace

TEST_F(ClinicViews, EachFaceTypeDressesTheCloseUpWithItsOwnDecorationAlone) {
    const auto& patients = catalogue._CharacterData._characters;
    // Parts of the close-up that do not count as decoration. Any other active child does, so a new
    // common part has to be added here.
    const std::set<std::string> notDecorations = {"face", "lips", "Sad", "Happy"};
    for (int t = 0; t < kFaceTypeCount; ++t) {
        const auto type = static_cast<FaceType>(t);
        SCOPED_TRACE(std::string(FaceTypeName(type)));
        std::size_t patient = 0;
        while (patient < patients.size() && patients[patient].type != type) ++patient;
        // If no patient matches, the search above stops at the list's size, and this keeps that
        // index from being used.
        ASSERT_LT(patient, patients.size()) << "no shipped patient of this type";
        // The stored choice counts from one, so the patient at index 0 is saved as 1.
        store->SetInt(SaveKeys::SelectedPlayer, static_cast<int>(patient) + 1);
        // The old runtime goes before the next load, so the scene is built afresh from the choice
        // just stored and FindObject cannot meet the previous close-up.
        runtime.reset();
        load().LevelInit();

        GameObject* closeUp = engine::FindObject("CloseUpFace");
        ASSERT_NE(closeUp, nullptr);
        std::vector<std::string> shown;
        for (int i = 0; i < closeUp->childCount(); ++i) {
            const GameObject& part = *closeUp->child(i);
            // Collects all active extras and not just the expected one, so a decoration left on
            // from another face type shows up in the comparison.
            if (part.activeSelf() && !notDecorations.contains(part.name())) shown.push_back(part.name());
        }
        // An empty name means this face type has no decoration, and then nothing extra may be
        // shown.
        const std::string_view decoration = art::DecorationName(type);
        EXPECT_EQ(shown, decoration.empty() ? std::vector<std::string>{}
                                            : std::vector<std::string>{std::string(decoration)});
        EXPECT_EQ(closeUp->findChild("face")->getComponent<engine::MeshRenderer>()->sharedMaterialName(),
                  patients[patient].faceMaterial);
        EXPECT_EQ(closeUp->findChild("lips")->getComponent<engine::MeshRenderer>()->sharedMaterialName(),
                  patients[patient].lipsMaterial);
    }
}

TEST_F(ClinicViews, TheMenuFramesTheSeatedPatientAndTheStartMovesTheCameraCloser) {
    GameManager& gm = load();
    run(2.5); // the walk-in
    const GameObject& head = seatedHead(gm);
    // Kept in a variable because the camera pointers are taken from it and used in the loop below.
    const engine::FrameScene menu = drawn();
    const auto cameras = screenCameras(menu);
    ASSERT_FALSE(cameras.empty());
    // Here all the screen cameras must see the head, while the play view below asks for just one
    // camera per tooth.
    for (const engine::Camera* camera : cameras)
        EXPECT_TRUE(sees(*camera, head)) << camera->gameObject().name();
    EXPECT_NE(menu.light, nullptr);

    engine::Camera* main = engine::Camera::main();
    ASSERT_NE(main, nullptr);
    // Measured before the start, since the same camera object is moved and read again afterwards.
    const float before = glm::distance(main->transform().position(), head.transform().position());
    gm.GameStart();
    // The extra 0.2 s lets the move finish before the distance is read. The camera must end more
    // than half a unit closer, so a tiny drift does not pass.
    run(clinic_authoring::kClinicCamMoveSeconds + 0.2);
    EXPECT_LT(glm::distance(main->transform().position(), head.transform().position()), before - 0.5f);
}

TEST_F(ClinicViews, ThePlayViewFramesTheLevelsTeethUnderALightOfItsOwn) {
    // Two tasks on different teeth, so the view is checked for the second task's tooth 7 as well
    // as for the three that come first.
    firstLevelIs(
        {level_flow_test::taskOf(GPType::Dirt, {0, 5, 11}), level_flow_test::taskOf(GPType::Fill, {7})});
    GameManager& gm = load();
    // Remembered before the level starts, so the play frame can be shown to use another light and
    // not the menu's.
    const engine::Light* menuLight = drawn().light;
    DevShortcuts::StartLevel();
    frame();
    const engine::FrameScene play = drawn();
    EXPECT_NE(play.light, nullptr);
    EXPECT_NE(play.light, menuLight);
    const auto cameras = screenCameras(play);
    for (int tooth : {0, 5, 11, 7}) {
        const GameObject& t = *gm.teethPositions[static_cast<std::size_t>(tooth)];
        EXPECT_TRUE(
            std::any_of(cameras.begin(), cameras.end(), [&](const engine::Camera* c) { return sees(*c, t); }))
            << "tooth " << tooth;
    }
    // The clinic is no longer what the screen shows.
    for (const engine::Camera* camera : cameras)
        EXPECT_FALSE(sees(*camera, seatedHead(gm))) << camera->gameObject().name();
}

TEST_F(ClinicViews, APaintedToothWearsTheClinicsPaint) {
    firstLevelIs({level_flow_test::taskOf(GPType::Color, {4})});
    GameManager& gm = load();
    DevShortcuts::StartLevel();
    frame();
    auto* brush = gm.tools[GPType::Color]->getComponentInChildren<ColorToolScript>();
    ASSERT_NE(brush, nullptr);
    GameObject& tooth = *gm.teethPositions[4];
    // The brush is handed its target and called directly, which tests the paint itself without
    // steering the tool onto the tooth. The target is the Color_Tooth child, while the material
    // checked below is on the tooth.
    brush->colorteeth = tooth.findChild("Color_Tooth");
    brush->materialChange_COLOR();
    // The expected colour comes from the library and is not written out here, so the clinic's
    // paint can be recoloured without touching this test.
    const engine::Material paint =
        engine::MaterialLibrary::current()->instantiate(clinic_authoring::kPaintMaterial);
    const engine::Material& worn = tooth.getComponent<engine::MeshRenderer>()->material();
    EXPECT_EQ(worn.name, clinic_authoring::kPaintMaterial);
    EXPECT_EQ(worn.color, paint.color);
}

TEST(ClinicMaterials, TheShippedCatalogueFindsEveryMaterialAndABrokenOneIsNamed) {
    engine::MaterialTable table;
    clinic_authoring::AddClinicMaterials(table);
    LevelManager catalogue = ShippedCatalogue();
    // The shipped catalogue must be complete first; otherwise the faults planted below would be
    // mixed with real ones.
    EXPECT_EQ(clinic_authoring::MissingCatalogueMaterials(table, catalogue), std::vector<std::string>{});

    // Three kinds of place are broken: an existing list slot, an added entry and a field of a
    // patient. The added design lands at index 9, so the message also shows that the shipped list
    // has nine.
    catalogue._materials.materials[4] = "Mat_Dust";
    catalogue._teethDesignsFaded.teethDesignsFaded.push_back("TeethDesignFaded_09");
    catalogue._CharacterData._characters[2].lipsMaterial = "Lips_33";
    const std::vector<std::string> expected = {
        "scene lacks material 'Mat_Dust' named by the catalogue at _materials.materials[4]",
        "scene lacks material 'TeethDesignFaded_09' named by the catalogue at "
        "_teethDesignsFaded.teethDesignsFaded[9]",
        "scene lacks material 'Lips_33' named by the catalogue at _CharacterData._characters[2].lipsMaterial",
    };
    // The whole list is compared, so the order, the wording and the absence of further messages
    // all count.
    EXPECT_EQ(clinic_authoring::MissingCatalogueMaterials(table, catalogue), expected);
}

TEST(ClinicMaterials, TheSceneBuildLogsEachMissingMaterial) {
    LevelManager catalogue = ShippedCatalogue();
    // Changed before the scenes are registered with this catalogue, so the build meets the bad
    // name.
    catalogue._materials.dedicatedTeethMaterialPaint[7] = "PaintTooth_77";
    // The capture starts before the scene is loaded, because the message is written during the
    // build.
    engine::LogCapture log;
    engine::Runtime runtime;
    GameScenes::RegisterAll(runtime.registry(), catalogue);
    ASSERT_TRUE(runtime.scenes().LoadScene(GameScenes::kGameSceneIndex));
    EXPECT_TRUE(log.contains("scene lacks material 'PaintTooth_77' named by the catalogue at "
                             "_materials.dedicatedTeethMaterialPaint[7]"))
        << log.text();
}

TEST(ClinicMaterials, DesignsAreTexturedAndFadedOnesLighter) {
    engine::MaterialTable table;
    clinic_authoring::AddClinicMaterials(table);
    for (int d = 0; d < clinic_authoring::kToothDesignCount; ++d) {
        SCOPED_TRACE(d);
        const auto* design = table.find(clinic_authoring::ToothDesignMaterialName(d));
        const auto* faded = table.find(clinic_authoring::FadedToothDesignMaterialName(d));
        // Stops here if either material is missing, since both textures are read through these
        // pointers next.
        ASSERT_TRUE(design && faded);
        const auto* a = engine::TextureLibrary::global().find(design->texture);
        const auto* b = engine::TextureLibrary::global().find(faded->texture);
        ASSERT_TRUE(a && b);
        // Adds up all the bytes of each picture, alpha included, so the comparison relies on both
        // having the same size. A fully white 1024 by 1024 picture gives 4194304 * 255 =
        // 1069547520, which still fits a 32-bit long.
        long sumA = 0, sumB = 0;
        for (auto v : a->rgba) sumA += v;
        for (auto v : b->rgba) sumB += v;
        EXPECT_GT(sumB, sumA);
    }
    // The number in the material's name and the one given to the render texture must agree, or
    // painting one tooth would show on another.
    EXPECT_EQ(table.find("PaintTooth_03")->renderTexture, PaintRenderTextureName(3));
    EXPECT_TRUE(table.find("Mat_Fill")->transparent());
}
