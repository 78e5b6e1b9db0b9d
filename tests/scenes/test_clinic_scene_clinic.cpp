// The game scene built headless: every clinic-side authored object and field is there and wired, and the
// catalogue's materials all resolve.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/CatalogueJson.h"
#include "engine/animation/AnimatorStateMachine.h"
#include "engine/core/Log.h"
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
#include "scenes/clinic/ClinicMaterials.h"
#include "scenes/clinic/MouthStage.h"
#include "tools/ExpressionsScript.h"

using engine::GameObject;

namespace {

LevelManager ShippedCatalogue() {
    auto loaded = LoadCatalogue(std::string(SMILE_SOURCE_DIR) + "/assets/levels.json");
    EXPECT_TRUE(loaded.ok());
    return loaded.ok() ? *loaded.catalogue : LevelManager{};
}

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
    LevelManager catalogue;
    engine::Runtime runtime;
    GameManager* gm = nullptr;
};

bool activeNow(const engine::Ref<GameObject>& o) { return o && o->activeSelf(); }

// Checks on a named field or object; each returns the problem or "".
struct Expectation {
    std::string what;
    std::function<std::string(GameManager&)> check;
};

std::string need(bool ok, const char* problem) { return ok ? "" : problem; }

const std::vector<Expectation>& Expectations() {
    static const std::vector<Expectation> table = {
        {"GameManager.levelManager", [](GameManager& g) { return need(g.levelManager, "missing"); }},
        {"GameManager.characterManager",
         [](GameManager& g) { return need(bool(g.characterManager), "missing"); }},
        {"GameManager.face",
         [](GameManager& g) {
             return need(g.face && g.face->gameObject().name() == "face", "no renderer named face");
         }},
        {"GameManager.lips",
         [](GameManager& g) {
             return need(g.lips && g.lips->gameObject().name() == "lips", "no renderer named lips");
         }},
        {"GameManager.Moustache",
         [](GameManager& g) {
             return need(g.Moustache && g.Moustache->name() == "Moustache" && !g.Moustache->activeSelf(),
                         "missing or active");
         }},
        {"GameManager.BigBeard",
         [](GameManager& g) {
             return need(g.BigBeard && g.BigBeard->name() == "BigBeard" && !g.BigBeard->activeSelf(),
                         "missing or active");
         }},
        {"GameManager.BlueMoustache",
         [](GameManager& g) {
             return need(g.BlueMoustache && g.BlueMoustache->name() == "BlueMoustache" &&
                             !g.BlueMoustache->activeSelf(),
                         "missing or active");
         }},
        {"GameManager.GreyBeard",
         [](GameManager& g) {
             return need(g.GreyBeard && g.GreyBeard->name() == "GreyBeard" && !g.GreyBeard->activeSelf(),
                         "missing or active");
         }},
        {"GameManager.ChinSpot",
         [](GameManager& g) {
             return need(g.ChinSpot && g.ChinSpot->name() == "ChinSpot" && !g.ChinSpot->activeSelf(),
                         "missing or active");
         }},
        {"GameManager.brownMoustache",
         [](GameManager& g) {
             return need(g.brownMoustache && g.brownMoustache->name() == "brownMoustache" &&
                             !g.brownMoustache->activeSelf(),
                         "missing or active");
         }},
        {"GameManager.ClinicCam",
         [](GameManager& g) {
             if (!activeNow(g.ClinicCam) || !g.ClinicCam->getComponent<engine::Camera>())
                 return std::string("no active camera");
             auto* tween = g.ClinicCam->getComponent<engine::TweenPosition>();
             if (!tween || tween->enabled()) return std::string("no position tween waiting to play");
             return need(glm::length(tween->to - tween->from) > 0.5f,
                         "the tween does not move toward the patient");
         }},
        {"GameManager.clinicFadeCam",
         [](GameManager& g) {
             return need(activeNow(g.clinicFadeCam) && g.clinicFadeCam->getComponent<engine::Camera>() &&
                             g.clinicFadeCam != g.ClinicCam,
                         "no second active camera");
         }},
        {"GameManager.GamePlayCam",
         [](GameManager& g) {
             return need(g.GamePlayCam && g.GamePlayCam->getComponent<engine::Camera>() &&
                             !g.GamePlayCam->activeSelf(),
                         "no camera inactive until play");
         }},
        {"GameManager.menuDirectionalLight",
         [](GameManager& g) {
             return need(activeNow(g.menuDirectionalLight) &&
                             g.menuDirectionalLight->getComponent<engine::Light>(),
                         "no active light");
         }},
        {"GameManager.gamePlayDirectionalLight",
         [](GameManager& g) {
             return need(g.gamePlayDirectionalLight &&
                             g.gamePlayDirectionalLight->getComponent<engine::Light>() &&
                             !g.gamePlayDirectionalLight->activeSelf(),
                         "no light inactive until play");
         }},
        {"GameManager.colorMAt",
         [](GameManager& g) { return need(!g.colorMAt.name.empty(), "no material"); }},
        {"holder (parent of CharacterManager)",
         [](GameManager& g) {
             GameObject* holder = g.characterManager->gameObject().parent();
             auto* walk = holder ? holder->getComponent<engine::TweenPosition>() : nullptr;
             if (!walk || walk->enabled()) return std::string("no walk-in position tween waiting to play");
             return need(walk->to.x == 3.910829f && walk->to.y == 2.313681f && walk->to.z == -6.436581f,
                         "the walk does not end at the seat");
         }},
        {"CharacterManager.characters",
         [](GameManager& g) {
             const auto& list = g.characterManager->characters;
             if (list.size() != 18) return "has " + std::to_string(list.size()) + " patients, not 18";
             for (std::size_t i = 0; i < list.size(); ++i) {
                 if (!list[i]) return "patient " + std::to_string(i) + " missing";
                 auto* sm = list[i]->getComponent<engine::AnimatorStateMachine>();
                 bool entered = false;
                 for (const auto& t :
                      sm ? sm->graph().transitions : std::vector<engine::AnimatorTransition>{})
                     for (const auto& c : t.conditions) entered |= c.parameter == "Entered";
                 if (!entered) return "patient " + std::to_string(i) + " has no \"Entered\" trigger";
             }
             return std::string();
         }},
        {"ExpressionsScript.Sad/Happy",
         [](GameManager&) {
             auto* e = engine::FindObjectOfType<ExpressionsScript>(true);
             if (!e || !e->Sad || !e->Happy) return std::string("missing");
             return need(e->Sad->name() == "Sad" && e->Happy->name() == "Happy" &&
                             e->Sad->activeSelf() != e->Happy->activeSelf(),
                         "not one face showing");
         }},
        {"Clinic/Chairs",
         [](GameManager&) {
             GameObject* chairs = engine::FindObject("Chairs");
             if (!chairs || chairs->childCount() < 9) return std::string("fewer than 9 chair designs");
             for (int i = 0; i < chairs->childCount(); ++i)
                 if (chairs->child(i)->name() != "Chair_" + std::to_string(i) ||
                     chairs->child(i)->activeSelf() != (i == 0))
                     return "Chair_" + std::to_string(i) + " misnamed, or not only design 0 showing";
             return std::string();
         }},
        {"Materials (MaterialLibrary)",
         [](GameManager&) {
             return need(engine::MaterialLibrary::current() &&
                             engine::MaterialLibrary::current()->gameObject().name() == "Materials",
                         "no library on \"Materials\"");
         }},
    };
    return table;
}

} // namespace

TEST_F(ClinicSceneBuilt, EveryClinicReferenceIsAuthored) {
    for (const Expectation& e : Expectations()) EXPECT_EQ(e.check(*gm), "") << e.what;
}

TEST_F(ClinicSceneBuilt, PatientsDifferAndTheWalkInSeatsThemOnTheChair) {
    const auto& list = gm->characterManager->characters;
    ASSERT_EQ(list.size(), 18u);
    // Recognisably different: no two patients share shirt and skin materials' colours.
    auto colourOf = [](const GameObject& patient, const char* part) {
        const GameObject* o = patient.findChild(part);
        const auto* r = o ? o->getComponent<engine::MeshRenderer>() : nullptr;
        return r ? r->materials().front().color : glm::vec4(-1.0f);
    };
    for (std::size_t a = 0; a < list.size(); ++a)
        for (std::size_t b = a + 1; b < list.size(); ++b)
            EXPECT_FALSE(colourOf(*list[a], "body") == colourOf(*list[b], "body") &&
                         colourOf(*list[a], "head") == colourOf(*list[b], "head"))
                << "patients " << a << " and " << b << " look alike";

    GameObject& holder = *gm->characterManager->gameObject().parent();
    holder.getComponent<engine::TweenPosition>()->setEnabled(true);
    list[0]->getComponent<engine::AnimatorStateMachine>()->SetTrigger("Entered");
    for (int i = 0; i < 180; ++i) runtime.frame(1.0 / 60.0);
    EXPECT_EQ(list[0]->getComponent<engine::AnimatorStateMachine>()->currentStateName(), "Sit");
    const glm::vec3 seat = list[0]->transform().position();
    EXPECT_NEAR(seat.x, 0.0f, 1e-3f);
    EXPECT_NEAR(seat.y, 0.0f, 1e-3f);
    EXPECT_NEAR(seat.z, 0.0f, 1e-3f);
}

TEST(ClinicMaterials, TheShippedCatalogueFindsEveryMaterialAndABrokenOneIsNamed) {
    engine::MaterialTable table;
    clinic_authoring::AddClinicMaterials(table);
    LevelManager catalogue = ShippedCatalogue();
    EXPECT_EQ(clinic_authoring::MissingCatalogueMaterials(table, catalogue), std::vector<std::string>{});

    catalogue._materials.materials[4] = "Mat_Dust";
    catalogue._teethDesignsFaded.teethDesignsFaded.push_back("TeethDesignFaded_09");
    catalogue._CharacterData._characters[2].lipsMaterial = "Lips_33";
    const std::vector<std::string> expected = {
        "scene lacks material 'Mat_Dust' named by the catalogue at _materials.materials[4]",
        "scene lacks material 'TeethDesignFaded_09' named by the catalogue at "
        "_teethDesignsFaded.teethDesignsFaded[9]",
        "scene lacks material 'Lips_33' named by the catalogue at _CharacterData._characters[2].lipsMaterial",
    };
    EXPECT_EQ(clinic_authoring::MissingCatalogueMaterials(table, catalogue), expected);
}

TEST(ClinicMaterials, TheSceneBuildLogsEachMissingMaterial) {
    LevelManager catalogue = ShippedCatalogue();
    catalogue._materials.dedicatedTeethMaterialPaint[7] = "PaintTooth_77";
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
        ASSERT_TRUE(design && faded);
        const auto* a = engine::TextureLibrary::global().find(design->texture);
        const auto* b = engine::TextureLibrary::global().find(faded->texture);
        ASSERT_TRUE(a && b);
        long sumA = 0, sumB = 0;
        for (auto v : a->rgba) sumA += v;
        for (auto v : b->rgba) sumB += v;
        EXPECT_GT(sumB, sumA);
    }
    EXPECT_EQ(table.find("PaintTooth_03")->renderTexture, PaintRenderTextureName(3));
    EXPECT_TRUE(table.find("Mat_Fill")->transparent());
}
