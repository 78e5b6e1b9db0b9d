// The braces tool: a marked tooth it touches gets its bracket once and is reported once; fitted neighbours
// join up with wires from both sides; the holder nods on each fitting.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/animation/AnimatorStateMachine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "flow/TeethRef.h"
#include "support/LevelFlowTestSupport.h"
#include "tools/BracesJointScript.h"
#include "tools/BracesTrigger.h"

namespace {

// A row of tooth positions 1 apart along x, each with its marker and its inactive bracket (pieces inactive,
// neighbours linked, none at the row ends), and the tool's tip far away.
struct BracesRow {
    // Three is the smallest row that has two ends, a middle tooth with neighbours on both sides,
    // and a pair with a gap between them.
    static constexpr int kTeeth = 3;

    // The initializers use runtime and then scene, so those two members must stay declared in that
    // order ahead of tip.
    BracesRow() : scene(runtime.scenes().createScene("S")), tip(scene.createObject("Tip")) {
        for (int p = 0; p < kTeeth; ++p) {
            engine::GameObject& tooth = scene.createObject("Tooth_0" + std::to_string(p));
            tooth.transform().setPosition({static_cast<float>(p), 0, 0});
            TeethRef& ref = tooth.addComponent<TeethRef>();
            ref.teethPos = p;
            engine::GameObject& marker = scene.createObject("bracesIndicate", &tooth);
            marker.setTag("Braces");
            // The marker's radius of 0.1 and the tip's 0.07 add up to 0.17, far less than the
            // spacing of 1, so the tip can touch one tooth at a time.
            marker.addComponent<engine::SphereCollider>(0.1f).isTrigger = true;
            engine::GameObject& bracket = scene.createObject("braces", &tooth);
            bracket.setActive(false);
            BracesJointScript& joint = bracket.addComponent<BracesJointScript>();
            joint.Sphere = piece("Sphere", bracket);
            joint.LeftCylinder = piece("LeftCylinder", bracket);
            joint.RightCylinder = piece("RightCylinder", bracket);
            ref.braces = bracket;
            ref.bracesIndicate = marker;
            joints[static_cast<std::size_t>(p)] = &joint;
        }
        // Linking needs a second pass because a tooth's right neighbour does not exist yet while
        // the first pass is building that tooth.
        for (int p = 0; p < kTeeth; ++p) {
            if (p > 0)
                joints[static_cast<std::size_t>(p)]->leftNeighbor =
                    joints[static_cast<std::size_t>(p - 1)]->gameObject();
            if (p < kTeeth - 1)
                joints[static_cast<std::size_t>(p)]->rightNeighbor =
                    joints[static_cast<std::size_t>(p + 1)]->gameObject();
        }
        tip.transform().setPosition(kAway);
        tip.addComponent<engine::SphereCollider>(0.07f).isTrigger = true;
        tip.addComponent<BracesTrigger>();
        frames(1);
    }
    engine::GameObject& piece(const char* name, engine::GameObject& bracket) {
        engine::GameObject& o = scene.createObject(name, &bracket);
        // Each piece starts switched off in its own right, so showing the bracket does not reveal
        // it; the joint script has to turn it on.
        o.setActive(false);
        return o;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) runtime.frame(1.0 / 60.0);
    }
    // Touches tooth p with the tip, then takes the tip away again.
    void touch(int p) {
        // The bracket's parent is the tooth, and the marker was given no offset from it, so this
        // puts the tip on the marker.
        tip.transform().setPosition(
            joints[static_cast<std::size_t>(p)]->gameObject().parent()->transform().position());
        frames(2);
        tip.transform().setPosition(kAway);
        // The frame spent away ends the contact, so the next touch counts as a new one even on the
        // same tooth.
        frames(1);
    }
    const BracesJointScript& joint(int p) const { return *joints[static_cast<std::size_t>(p)]; }
    // Which of the bracket's pieces show: bracket, joint, left wire, right wire.
    std::array<bool, 4> shown(int p) const {
        // activeSelf reads each piece's own switch, so a wire turned on under a hidden bracket
        // would still be noticed.
        const BracesJointScript& j = joint(p);
        return {j.gameObject().activeSelf(), j.Sphere->activeSelf(), j.LeftCylinder->activeSelf(),
                j.RightCylinder->activeSelf()};
    }

    static constexpr glm::vec3 kAway{0, 10, 0};
    engine::Runtime runtime;
    engine::Scene& scene;
    engine::GameObject& tip;
    std::array<BracesJointScript*, kTeeth> joints{};
};

using Shown = std::array<bool, 4>;

TEST(Braces, ALoneBracketShowsNoJointAndATouchedToothCannotBeFittedAgain) {
    BracesRow row;
    // The middle tooth has a link on both sides, so the missing joint shows that a linked
    // neighbour is not enough: its bracket has to be fitted too.
    row.touch(1);
    EXPECT_EQ(row.shown(1), (Shown{true, false, false, false}));
    engine::GameObject& marker =
        *row.joint(1).gameObject().parent()->getComponent<TeethRef>()->bracesIndicate;
    EXPECT_FALSE(marker.activeSelf());
    // The marker's collider goes off along with the marker itself, so showing the marker again
    // would not by itself make the tooth touchable.
    EXPECT_FALSE(marker.getComponent<engine::SphereCollider>()->enabled());
    EXPECT_EQ(row.shown(0), (Shown{false, false, false, false}));
    EXPECT_EQ(row.shown(2), (Shown{false, false, false, false}));
}

TEST(Braces, NeighboursJoinFromBothSidesAndARowEndOnlyOnItsInnerSide) {
    struct Case {
        // Listed in the order of touching, whereas expected is in row order. In {0, 1, 2} the
        // middle bracket gains its left wire when it is fitted and its right one later, when tooth
        // 2 follows.
        std::vector<int> fitted;
        std::array<Shown, BracesRow::kTeeth> expected;
    };
    const Case cases[] = {
        // Left then right of a pair: the left bracket's right wire, the right one's left wire, both joints.
        {{1, 2},
         {Shown{false, false, false, false}, Shown{true, true, false, true}, Shown{true, true, true, false}}},
        // The row end 0 has no left neighbour: it joins rightwards only.
        {{0, 1},
         {Shown{true, true, false, true}, Shown{true, true, true, false}, Shown{false, false, false, false}}},
        // Two teeth with a gap between them stay apart.
        {{0, 2},
         {Shown{true, false, false, false}, Shown{false, false, false, false},
          Shown{true, false, false, false}}},
        {{0, 1, 2},
         {Shown{true, true, false, true}, Shown{true, true, true, true}, Shown{true, true, true, false}}},
    };
    for (const Case& c : cases) {
        // A new row for each case, since fitted brackets and shown pieces would otherwise carry
        // over.
        BracesRow row;
        for (int p : c.fitted) row.touch(p);
        for (int p = 0; p < BracesRow::kTeeth; ++p)
            EXPECT_EQ(row.shown(p), c.expected[static_cast<std::size_t>(p)])
                << "tooth " << p << ", case of " << c.fitted.size();
    }
}

TEST(Braces, PiecesStayWhenANeighbourGoesAgain) {
    BracesRow row;
    row.touch(0);
    row.touch(1);
    // Hides tooth 1's bracket directly, after the pair has joined. The two frames that follow give
    // the scripts the chance to take tooth 0's joint and wire back, which they must not do.
    row.joints[1]->gameObject().setActive(false);
    row.frames(2);
    EXPECT_EQ(row.shown(0), (Shown{true, true, false, true})) << "pieces are only ever shown";
}

TEST(Braces, AnyOtherTagOnlyWritesADebugLine) {
    BracesRow row;
    engine::GameObject& other = row.scene.createObject("Gum");
    // Beyond the row's last tooth at x = 2, so the tip meets nothing but this object.
    other.transform().setPosition({5, 0, 0});
    auto& collider = other.addComponent<engine::SphereCollider>(0.1f);
    engine::LogCapture log;
    row.tip.transform().setPosition({5, 0, 0});
    row.frames(2);
    // Fitting would have switched a marker and its collider off; here both stay on, so the touch
    // left the object alone.
    EXPECT_TRUE(other.activeSelf());
    EXPECT_TRUE(collider.enabled());
    EXPECT_TRUE(log.contains("Collided with Gum"));
}

// The real game scene: a braces task of three teeth with its tool held.
class BracesInGame : public level_flow_test::LevelFlowFixture {};

TEST_F(BracesInGame, EachFittingIsReportedOnceNodsTheHolderAndWiresTheNeighbours) {
    firstLevelIs({level_flow_test::taskOf(GPType::Braces, {1, 2, 3})});
    GameManager& gm = loadAndStart();
    run(1.0);
    engine::GameObject& tool = *gm.tools[static_cast<std::size_t>(GPType::Braces)];
    ASSERT_TRUE(tool.activeInHierarchy());
    engine::GameObject& tip = tool.getComponentInChildren<BracesTrigger>()->gameObject();
    auto* holder = gm.toolParent->getComponent<engine::AnimatorStateMachine>();
    ASSERT_NE(holder, nullptr);
    auto ref = [&](int p) {
        return gm.teethPositions[static_cast<std::size_t>(p)]->getComponent<TeethRef>();
    };
    ASSERT_TRUE(ref(1)->bracesIndicate->activeSelf()) << "the task's markers are lit";
    // Taken before the first touch, while the tip is still at its place on the tool, so the point
    // is 5 above that and clear of the markers.
    const glm::vec3 away = tip.transform().position() + glm::vec3(0, 5, 0);

    auto touch = [&](int p) {
        tip.transform().setPosition(ref(p)->bracesIndicate->transform().position());
        // A single frame, so the count and the holder's state are read right after the contact,
        // before the nod can play out.
        frame();
    };
    run(1.0);
    // Rules out a "Change" state left from the tool's arrival, so that seeing it after the touch
    // can be credited to the fitting.
    ASSERT_NE(holder->currentStateName(), "Change");
    touch(1);
    EXPECT_EQ(gm.teeth, 1);
    EXPECT_EQ(holder->currentStateName(), "Change") << "the holder nods";
    EXPECT_TRUE(ref(1)->braces->activeSelf());
    frame();
    // The tip has not left the spot, so this covers staying on a fitted tooth as well as touching
    // it again.
    touch(1);
    EXPECT_EQ(gm.teeth, 1) << "a fitted tooth is reported once";
    tip.transform().setPosition(away);
    // Gives the nod time to end with the tip clear of the teeth before the second fitting.
    run(1.0);
    touch(2);
    tip.transform().setPosition(away);
    // The joint and wires are checked after two further frames, which lets both bracket scripts
    // see their new neighbour.
    frame();
    frame();
    EXPECT_EQ(gm.teeth, 2);
    const auto* left = ref(1)->braces->getComponent<BracesJointScript>();
    const auto* right = ref(2)->braces->getComponent<BracesJointScript>();
    EXPECT_TRUE(left->Sphere->activeSelf());
    EXPECT_TRUE(left->RightCylinder->activeSelf());
    EXPECT_FALSE(left->LeftCylinder->activeSelf());
    EXPECT_TRUE(right->Sphere->activeSelf());
    EXPECT_TRUE(right->LeftCylinder->activeSelf());
    // Tooth 3 is part of the task but still unfitted, so tooth 2 gets no wire towards it.
    EXPECT_FALSE(right->RightCylinder->activeSelf());
}

} // namespace
