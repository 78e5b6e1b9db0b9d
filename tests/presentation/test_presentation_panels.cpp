// Panel animations played by PlayUIAnim (delayed, automatic, by name) and the looping rhythm of
// panelAnimLoop.
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/PanelAnimation.h"
#include "presentation/PlayUIAnim.h"
#include "presentation/panelAnimLoop.h"

using engine::GameObject;
using engine::PanelAnimation;

namespace {

// Drives a panel with fixed 0.02 s frames and watches when it opens and closes. PlayUIAnim is
// tested for a single delayed, automatic or requested switch, and panelAnimLoop for its repeating
// rhythm. The tests either run for a time and look at isOpen, or collect the moments of change
// with switchesOver. Both helpers count frames, so they keep running while the time scale is zero
// and game time stands still.
constexpr double kFrame = 0.02;

struct PanelScene : ::testing::Test {
    engine::Runtime rt;
    engine::Scene& s = rt.scenes().createScene("S");
    GameObject& label = s.createObject("levelReward");
    PanelAnimation& panel = label.addComponent<PanelAnimation>();

    void runFor(double seconds) {
        // Adding 0.5 rounds to the nearest frame count, so a quotient just under 22 for 0.44 s
        // still gives 22 frames.
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5); i < n; ++i) rt.frame(kFrame);
    }
    PlayUIAnim& playUIAnim(float delay, bool automatic) {
        // Switched off while the fields are set, so an automatic play starts with the right delay.
        label.setActive(false);
        auto& p = label.addComponent<PlayUIAnim>();
        p.delay = delay;
        p.playAutomatically = automatic;
        label.setActive(true);
        return p;
    }
    // Game-time moments (from the first frame) at which the panel switched between closed and open.
    std::vector<double> switchesOver(double seconds) {
        std::vector<double> at;
        // Taking the starting state first means that only real changes are recorded, at most one
        // per frame.
        bool open = panel.isOpen();
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5); i < n; ++i) {
            rt.frame(kFrame);
            if (panel.isOpen() != open) at.push_back(engine::Time::time());
            open = panel.isOpen();
        }
        return at;
    }
};

} // namespace

TEST_F(PanelScene, AutomaticPlayWaitsItsDelayOfGameTime) {
    playUIAnim(0.5f, true);
    runFor(0.44);
    EXPECT_FALSE(panel.isOpen());
    // The 22 frames before this stop at 0.44 s, short of the 0.5 s delay; 8 more reach 0.6 s and
    // pass it.
    runFor(0.16);
    EXPECT_TRUE(panel.isOpen());
    runFor(2.0);
    EXPECT_TRUE(panel.isOpen()) << "played once";
}

TEST_F(PanelScene, DelayStandsStillAtTimeScaleZero) {
    playUIAnim(0.5f, true);
    engine::Time::setTimeScale(0.0f);
    runFor(2.0);
    EXPECT_FALSE(panel.isOpen());
    engine::Time::setTimeScale(1.0f);
    // Long enough for the whole 0.5 s delay, since none of it may have elapsed during the frozen 2
    // s.
    runFor(0.6);
    EXPECT_TRUE(panel.isOpen());
}

TEST_F(PanelScene, WithoutPlayAutomaticallyNothingPlaysUntilAsked) {
    PlayUIAnim& p = playUIAnim(0.3f, false);
    runFor(2.0);
    EXPECT_FALSE(panel.isOpen());
    EXPECT_FALSE(panel.isPlaying());

    p.panelAnimStart();
    // Thirteen frames make 0.26 s, under the 0.3 s delay; the next five bring it to 0.36 s.
    runFor(0.26);
    EXPECT_FALSE(panel.isOpen());
    runFor(0.1);
    EXPECT_TRUE(panel.isOpen());

    p.PlayAnim(); // at once: the same call closes
    EXPECT_FALSE(panel.isOpen());

    EXPECT_TRUE(label.sendMessage("panelAnimStart")) << "authored buttons call it by name";
    // The panel was just closed, so the delayed call made by name has to open it again.
    runFor(0.4);
    EXPECT_TRUE(panel.isOpen());
}

// The level-start set-up asks for the reward label's animation while the level-complete panel is still
// hidden.
TEST_F(PanelScene, DelayedPlayAskedWhileHiddenStillSwitchesThePanel) {
    PlayUIAnim& p = playUIAnim(0.2f, false);
    label.setActive(false);
    p.panelAnimStart();
    // The delay has to run out although the label is inactive, so the open state changes before
    // anything is shown.
    runFor(0.4);
    EXPECT_TRUE(panel.isOpen());
    label.setActive(true);
    runFor(0.4);
    EXPECT_EQ(label.transform().localScale(), glm::vec3(1.0f)) << "shown opened";
}

TEST_F(PanelScene, PlayAnimWithoutAPanelAnimationLogsAnError) {
    GameObject& bare = s.createObject("Bare");
    auto& p = bare.addComponent<PlayUIAnim>();
    engine::LogCapture capture;
    p.PlayAnim();
    EXPECT_EQ(capture.errorCount(), 1);
}

TEST_F(PanelScene, LoopOpensAtHalfASecondForPointNineThenClosedForOneSecond) {
    label.addComponent<panelAnimLoop>();
    // A full cycle lasts 1.9 s. The sixth switch comes at 5.22 and the seventh would come at 6.22,
    // outside the 6 s observed.
    const std::vector<double> at = switchesOver(6.0);
    // Start is on the first frame (t = 0.02); open at +0.5, close at +1.4, open again at +2.4, ...
    const double expected[] = {0.52, 1.42, 2.42, 3.32, 4.32, 5.22};
    // Asserted rather than expected, because the loop below indexes the expected times by the
    // number recorded.
    ASSERT_EQ(at.size(), std::size(expected));
    for (size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i], expected[i], 0.025) << "switch " << i;
    EXPECT_FALSE(panel.isOpen()) << "six switches end closed";
}

TEST_F(PanelScene, LoopStopsAtTimeScaleZeroAndGoesOnAfter) {
    label.addComponent<panelAnimLoop>();
    runFor(0.6);
    ASSERT_TRUE(panel.isOpen());
    engine::Time::setTimeScale(0.0f);
    EXPECT_TRUE(switchesOver(5.0).empty());
    EXPECT_TRUE(panel.isOpen());
    engine::Time::setTimeScale(1.0f);
    // The loop froze at 0.6 s, so one more second reaches 1.6 s: past the closing at 1.42 but
    // short of the opening at 2.42.
    const std::vector<double> at = switchesOver(1.0);
    ASSERT_EQ(at.size(), 1u);
    EXPECT_FALSE(panel.isOpen());
}

// Deactivation ends the sequence; the loop must come back with the object, closed, with its first rhythm.
TEST_F(PanelScene, LoopComesBackAfterTheObjectIsSwitchedOffWhileOpen) {
    label.addComponent<panelAnimLoop>();
    runFor(0.8);
    ASSERT_TRUE(panel.isOpen());
    label.setActive(false);
    runFor(3.0);
    label.setActive(true);
    // Checked before any frame runs, so activation itself must leave the panel closed.
    EXPECT_FALSE(panel.isOpen());
    const double back = engine::Time::time();
    // Two seconds hold the opening at 0.5 and the closing at 1.4; the next opening would be at
    // 2.4.
    const std::vector<double> at = switchesOver(2.0);
    ASSERT_EQ(at.size(), 2u);
    EXPECT_NEAR(at[0] - back, 0.5, 0.025);
    EXPECT_NEAR(at[1] - at[0], 0.9, 0.025);
    EXPECT_FALSE(panel.isOpen());
}
