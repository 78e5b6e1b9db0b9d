// Level set-up on the real game scene: the task teeth of each kind, the level reward, the patient, the
// close-up dressing and the indicator's blink.
#include <gtest/gtest.h>

#include <limits>

#include "content/SaveKeys.h"
#include "engine/animation/AnimatorStateMachine.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenPosition.h"
#include "flow/CharacterManager.h"
#include "flow/RenderTeethRef.h"
#include "flow/TeethIndicator.h"
#include "flow/TeethRef.h"
#include "support/LevelFlowTestSupport.h"

using namespace level_flow_test;

namespace {

// Loads the real game scene with small made-up levels and checks what set-up builds from them:
// task teeth, tools, reward, patient, labels and indicators. The level tests write the catalogue
// or the save first and then call load or loadAndStart, because set-up reads both at that point.
// After load the tool is chosen but hidden, and LevelInit starts the level. The indicator tests at
// the end use a single renderer in an empty scene instead, so they can follow the tint frame by
// frame.
struct KindCase {
    GPType kind;
    int tooth;
    const char* taskTooth; // nullptr: no task tooth object
    int layer;
    const char* material; // the task tooth's visible renderer's material
    bool toothShows;      // the tooth's own renderer stays enabled
};

// Braces and Shape get no extra tooth. Change, Fill and Shape hide the tooth's own renderer
// because something else is shown in its place, while the rest leave it on.
const KindCase kKinds[] = {
    {GPType::Bling, 3, "Bling_Tooth", 0, "Mat_Bling", true},
    {GPType::Braces, 2, nullptr, 0, nullptr, true},
    {GPType::Change, 4, "Change_Tooth", 0, "Mat_Change", false},
    {GPType::Color, 4, "Color_Tooth", 9, nullptr, true},
    {GPType::Dirt, 7, "Dirt_Tooth", 12, "Mat_Dirt", true},
    {GPType::Fill, 8, "Fill_Tooth", 8, "Mat_Fill", false},
    {GPType::Shape, 0, nullptr, 0, nullptr, false},
};

class LevelSetUp : public LevelFlowFixture {};

} // namespace

TEST_F(LevelSetUp, EachKindBuildsItsTaskToothAndLightsItsIndicators) {
    for (const KindCase& c : kKinds) {
        const std::string kind(GPTypeName(c.kind));
        SCOPED_TRACE(kind);
        firstLevelIs({taskOf(c.kind, {c.tooth})});
        // Drops the previous kind's scene, so the teeth and tools built for it cannot satisfy this
        // round's checks.
        runtime.reset();
        GameManager& gm = load();
        EXPECT_FALSE(gm.tools[c.kind]->activeSelf()) << "the first tool waits for the level start";
        EXPECT_EQ(gm.currentTool.get(), gm.tools[c.kind].get());
        gm.LevelInit();
        frame();

        engine::GameObject& tooth = *gm.teethPositions[c.tooth];
        EXPECT_TRUE(gm.tools[c.kind]->activeSelf());
        EXPECT_EQ(gm.totalGamePlays, 1);
        EXPECT_TRUE(UIHandler::instance->TasksImages[c.kind]->activeSelf());
        EXPECT_EQ(tooth.getComponent<engine::MeshRenderer>()->enabled(), c.toothShows);

        // The object is looked up under its kind's name, so for Braces and Shape a null result is
        // the expected one.
        engine::GameObject* made = tooth.findChild(kind + "_Tooth");
        if (!c.taskTooth) {
            EXPECT_EQ(made, nullptr);
        } else {
            ASSERT_NE(made, nullptr);
            EXPECT_EQ(made->name(), c.taskTooth);
            EXPECT_EQ(made->tag(), kind);
            EXPECT_EQ(made->layer(), c.layer);
            EXPECT_EQ(made->transform().localPosition(), glm::vec3(0.0f));
            auto* filter = made->getComponent<engine::MeshFilter>();
            ASSERT_NE(filter, nullptr);
            const engine::Mesh* toothMesh = tooth.getComponent<engine::MeshFilter>()->currentMesh();
            // The tool erases triangles from this mesh. Sharing the tooth's mesh would damage the
            // tooth itself, so a separate copy with the same triangle count is required.
            EXPECT_NE(filter->currentMesh(), toothMesh) << "a mesh of its own";
            EXPECT_EQ(filter->currentMesh()->triangleCount(), toothMesh->triangleCount())
                << "a copy of the tooth's";
            auto* collider = made->getComponent<engine::MeshCollider>();
            ASSERT_NE(collider, nullptr);
            EXPECT_EQ(collider->mesh().get(), filter->currentMesh()) << "collides with what the tool erases";
            const auto renderers = made->getComponents<engine::MeshRenderer>();
            ASSERT_EQ(renderers.size(), 1u);
            // The Color tooth is built with a per-tooth paint material but starts hidden, which is
            // why the table gives it no visible material and the plain tooth keeps showing.
            if (c.kind == GPType::Color) {
                EXPECT_EQ(renderers[0]->sharedMaterialName(), "PaintTooth_04");
                EXPECT_FALSE(renderers[0]->enabled());
            } else {
                EXPECT_EQ(renderers[0]->sharedMaterialName(), c.material);
                EXPECT_TRUE(renderers[0]->enabled());
            }
        }

        // The indicators the running task switches on.
        auto* ref = tooth.getComponent<TeethRef>();
        // The indicator sits in a different place for each kind: on the braces marker, on the
        // tooth itself, on the hole, or on the children of the shaped object.
        switch (c.kind) {
        case GPType::Braces:
            EXPECT_TRUE(ref->bracesIndicate->activeSelf());
            EXPECT_TRUE(ref->bracesIndicate->getComponent<TeethIndicator>()->enable);
            break;
        case GPType::Color:
            ASSERT_NE(tooth.getComponent<TeethIndicator>(), nullptr);
            EXPECT_TRUE(tooth.getComponent<TeethIndicator>()->enable);
            EXPECT_TRUE(gm.renderTeethRef->renderTeethObjects[c.tooth]->activeSelf());
            break;
        case GPType::Fill:
            EXPECT_TRUE(ref->hole->activeSelf());
            ASSERT_NE(ref->hole->getComponent<TeethIndicator>(), nullptr);
            EXPECT_TRUE(ref->hole->getComponent<TeethIndicator>()->enable);
            break;
        case GPType::Shape: {
            EXPECT_TRUE(tooth.findChild("shaped")->activeSelf());
            const auto indicators = tooth.findChild("shaped")->getComponentsInChildren<TeethIndicator>();
            EXPECT_FALSE(indicators.empty());
            for (TeethIndicator* i : indicators) EXPECT_TRUE(i->enable);
            break;
        }
        // Bling, Change and Dirt end up here; they light no indicator at all.
        default:
            EXPECT_EQ(tooth.getComponentsInChildren<TeethIndicator>().size(), 0u) << "nothing blinks";
            break;
        }
    }
}

TEST_F(LevelSetUp, TeethOfLaterTasksAreBuiltButStayDark) {
    // Dirt is the running task and Color the later one, so tooth 4 must already be built while its
    // indicator and tool stay off.
    firstLevelIs({taskOf(GPType::Dirt, {2, 7}), taskOf(GPType::Color, {4})});
    GameManager& gm = loadAndStart();
    EXPECT_NE(gm.teethPositions[2]->findChild("Dirt_Tooth"), nullptr);
    EXPECT_NE(gm.teethPositions[7]->findChild("Dirt_Tooth"), nullptr);
    EXPECT_TRUE(gm.teethPositions[2]->getComponent<engine::MeshRenderer>()->isVisible())
        << "teeth 2 and 7 show";
    ASSERT_NE(gm.teethPositions[4]->findChild("Color_Tooth"), nullptr);
    EXPECT_FALSE(gm.teethPositions[4]->getComponent<TeethIndicator>()->enable) << "not the running task";
    EXPECT_TRUE(gm.tools[GPType::Dirt]->activeSelf());
    EXPECT_FALSE(gm.tools[GPType::Color]->activeSelf());
}

TEST_F(LevelSetUp, TheLevelRewardCountsEachToothAtItsKindsRate) {
    struct Case {
        const char* what;
        std::vector<GamePlays> tasks;
        int reward;
    } cases[] = {
        {"one bling tooth pays a coin", {taskOf(GPType::Bling, {1})}, 1},
        {"3 dirt at 5 and 2 bling", {taskOf(GPType::Dirt, {1, 2, 3}), taskOf(GPType::Bling, {7, 8})}, 17},
        {"each rate",
         {taskOf(GPType::Braces, {1}), taskOf(GPType::Change, {2}), taskOf(GPType::Color, {3}),
          taskOf(GPType::Fill, {4, 8}), taskOf(GPType::Shape, {0})},
         100 + 2000 + 300 + 2 * 4000 + 50000},
    };
    // The cases below show which rate is which: dirt 5, fill 4000, colour 300, change 2000, shape
    // 50000, braces 100. Bling has no rate here and pays 1 per tooth, so three dirt and two bling
    // teeth give 3 * 5 + 2 = 17.
    catalogue._RewardData = RewardData{5, 4000, 300, 2000, 50000, 100, 999};
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        firstLevelIs(c.tasks);
        // The reward is worked out during load, so each case needs a new scene after its tasks are
        // set.
        runtime.reset();
        EXPECT_EQ(load().levelReward, c.reward);
    }
}

// A catalogue built in code is not checked for sane rewards: the sum stops at int's top instead of turning
// into a negative payment.
TEST_F(LevelSetUp, ALevelRewardBeyondIntStopsAtItsTop) {
    // Three dirt teeth alone come to 3 * 1073741824 = 3221225472, already past int's top of
    // 2147483647. The fill rate then adds int's top twice more, so both the products and the sum
    // have to be capped.
    catalogue._RewardData.dirtReward = 1 << 30;
    catalogue._RewardData.fillReward = std::numeric_limits<int>::max();
    firstLevelIs({taskOf(GPType::Dirt, {1, 2, 3}), taskOf(GPType::Fill, {4, 8})});
    EXPECT_EQ(load().levelReward, std::numeric_limits<int>::max());
}

TEST_F(LevelSetUp, TheChosenPatientAloneWalksInAndDressesTheCloseUp) {
    // The saved choice counts from one and everything after it from zero, so 5 becomes 4 in the
    // save, in the static and in the manager.
    store->SetInt(SaveKeys::SelectedPlayer, 5);
    GameManager& gm = load();
    EXPECT_EQ(store->GetInt(SaveKeys::character), 4);
    EXPECT_EQ(GameManager::CurrentSelectedplayer, 4);
    EXPECT_EQ(gm.CurrentCharacter(), 4);
    CharacterManager& patients = *gm.characterManager;
    for (int i = 0; i < static_cast<int>(patients.characters.size()); ++i)
        EXPECT_EQ(patients.characters[i]->activeSelf(), i == 4) << "patient " << i;

    auto* walk = patients.gameObject().parent()->getComponent<engine::TweenPosition>();
    EXPECT_FALSE(walk->enabled()) << "the walk starts after 0.05 s";
    // Takes the clock past the 0.05 s delay; the 2 s that follow let the walk finish and the
    // patient sit down.
    run(0.1);
    EXPECT_TRUE(walk->enabled());
    run(2.0);
    EXPECT_EQ(patients.characters[4]->getComponent<engine::AnimatorStateMachine>()->currentStateName(),
              "Sit");

    gm.LevelInit();
    const Characters& record = catalogue._CharacterData._characters[4];
    // Guards the checks below: they expect the chin spot alone, which holds only while this
    // catalogue record has that face type.
    ASSERT_EQ(record.type, FaceType::ChinSpot);
    EXPECT_EQ(gm.face->sharedMaterialName(), record.faceMaterial);
    EXPECT_EQ(gm.lips->sharedMaterialName(), record.lipsMaterial);
    EXPECT_TRUE(gm.ChinSpot->activeSelf());
    EXPECT_FALSE(gm.Moustache->activeSelf());
    EXPECT_FALSE(gm.BigBeard->activeSelf());
}

TEST_F(LevelSetUp, APlainPatientWearsNoDecorationAndTheLabelsShowTheLevel) {
    // Levels are saved from zero and shown from one, so 2 must read as LEVEL 3 in every label.
    store->SetInt(SaveKeys::level, 2);
    GameManager& gm = loadAndStart();
    // No patient was chosen in this save, so the first record dresses the close-up; it has to be a
    // plain one for the test to mean anything.
    ASSERT_EQ(catalogue._CharacterData._characters[0].type, FaceType::Plain);
    for (auto* d :
         {&gm.Moustache, &gm.BigBeard, &gm.BlueMoustache, &gm.GreyBeard, &gm.ChinSpot, &gm.brownMoustache})
        EXPECT_FALSE((*d)->activeSelf());
    UIHandler& ui = *UIHandler::instance;
    EXPECT_EQ(ui._levelNoIngame->text(), "LEVEL 3");
    EXPECT_EQ(ui.levelText->text(), "LEVEL 3");
    EXPECT_EQ(ui.levelNumComplete->text(), "LEVEL 3 COMPLETE");
    EXPECT_EQ(ui.levelNumFailed->text(), "LEVEL 3 FAILED");
    EXPECT_EQ(ui.LEVEL_NO, 3);
}

namespace {

// One indicator on a lone renderer.
struct IndicatorFixture : ::testing::Test {
    engine::Runtime runtime;
    engine::GameObject* object = nullptr;
    TeethIndicator* indicator = nullptr;
    void SetUp() override {
        engine::Scene& s = runtime.scenes().createScene("Indicator");
        object = &s.createObject("Tooth");
        object->addComponent<engine::MeshRenderer>(
            engine::Material("Gold", glm::vec4(0.2f, 0.3f, 0.4f, 0.7f)));
        indicator = &object->addComponent<TeethIndicator>();
    }
    glm::vec4 colour() const { return object->getComponent<engine::MeshRenderer>()->material().color; }
};

} // namespace

TEST_F(IndicatorFixture, SwitchedOffItHoldsTheNearWhiteTintEveryFrame) {
    for (int i = 0; i < 3; ++i) {
        runtime.frame(1.0 / 60.0);
        EXPECT_EQ(colour().r, 0.9529412f);
        EXPECT_EQ(colour().g, 0.94509804f);
        EXPECT_EQ(colour().b, 0.4f);
        EXPECT_EQ(colour().a, 0.7f);
        // Spoils red and green and puts blue and alpha back to the material's own values. The next
        // round passes only if the indicator writes its tint again in that frame, not just once at
        // the start.
        object->getComponent<engine::MeshRenderer>()->material().color = glm::vec4(0.1f);
        object->getComponent<engine::MeshRenderer>()->material().color.b = 0.4f;
        object->getComponent<engine::MeshRenderer>()->material().color.a = 0.7f;
    }
}

TEST_F(IndicatorFixture, SwitchedOnItShowsHalfFirstThenRisesToNineTenthsAndFalls) {
    indicator->enable = true;
    runtime.frame(1.0 / 60.0);
    EXPECT_EQ(colour().r, 0.5f);
    EXPECT_EQ(colour().g, 0.5f);
    // onColor is false while the value climbs, so the first frame shows 0.5 and also sets the
    // direction.
    EXPECT_FALSE(indicator->onColor) << "the first frame turns it upwards";
    float highest = 0.0f;
    int framesUp = 0;
    // The limit of 200 ends the loop if the value never climbs. From 0.5 to 0.9 at 0.6 a second
    // takes about 0.67 s, or 40 frames, well under the 60 allowed below.
    while (indicator->value < 0.9f && framesUp < 200) {
        runtime.frame(1.0 / 60.0);
        ++framesUp;
    }
    EXPECT_LT(framesUp, 60) << "0.6 a second";
    // Follows the blink for one more second, long enough to catch its peak and see it turn.
    for (int i = 0; i < 60; ++i) {
        runtime.frame(1.0 / 60.0);
        highest = std::max(highest, colour().r);
    }
    // One frame adds 0.6 / 60 = 0.01, so the value may pass 0.9 by about one step before it turns;
    // 0.92 leaves room for that and no more.
    EXPECT_LT(highest, 0.92f);
    EXPECT_GE(highest, 0.9f);
    EXPECT_TRUE(indicator->value < 0.9f) << "falling again";
    EXPECT_EQ(colour().b, 0.4f);
}
