// The pliers: the tip hands a "Change" tooth to its own pliers model; the drag drives the extraction clip,
// holding hurts, and the clip's end gives the new tooth back to its socket and reports relief.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "content/SaveKeys.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshFilter.h"
#include "flow/TeethRef.h"
#include "scenes/clinic/AudioAuthoring.h"
#include "support/AudioTestSupport.h"
#include "support/LevelFlowTestSupport.h"
#include "support/ToolTipTestSupport.h"
#include "tools/PlierAnim.h"
#include "tools/PlierToolScript.h"
#include "tools/ToolRotate.h"
#include "tools/ToolTrigger.h"

using namespace tool_tip_test;

namespace {

// Tooth position 5 with its pliers model (clip "plier5" and the five events) holding the "Change_Tooth".
struct PliersRig {
    // The copy starts out as a child of the pliers model, which is how a grab leaves it, so a test
    // can start pulling at once without a tool tip touching the tooth.
    explicit PliersRig(TipScene& s)
        : tooth(s.scene.createObject("Tooth_05")), plier(s.scene.createObject("plier", &tooth)),
          copy(s.scene.createObject("Change_Tooth", &plier)) {
        TeethRef& ref = tooth.addComponent<TeethRef>();
        ref.teethPos = 5;
        ref.plier = plier;
        copy.setTag("Change");
        collider = &copy.addComponent<engine::SphereCollider>(0.1f);
        engine::AnimationClip clip;
        // The clip name ends in the tooth position set above: position 5 plays "plier5", as
        // position 0 plays "plier0" in the game scene tests.
        clip.name = "plier5";
        clip.length = 3.65f;
        // The tests lean on these times: a finger lifted before 0.40 holds the clip, past 1.50 the
        // clip goes on without the finger, and the end at 3.60 falls just inside the 3.65 length
        // so that it is still reached.
        clip.events = {{0.40f, "OnStop"},
                       {1.50f, "OnChange"},
                       {2.15f, "ChangeTeeth"},
                       {3.20f, "FinalPlugingSound"},
                       {3.60f, "OnAnimComplete"}};
        anim = &plier.addComponent<engine::AnimationPlayer>();
        anim->AddClip(clip);
        pliers = &plier.addComponent<PlierAnim>();
    }
    // Members are initialised in the order they are declared, not in the order of the initialiser
    // list. The tooth must come before the pliers and the pliers before the copy, because each is
    // created with the one before it as parent.
    engine::GameObject& tooth;
    engine::GameObject& plier;
    engine::GameObject& copy;
    engine::SphereCollider* collider = nullptr;
    engine::AnimationPlayer* anim = nullptr;
    PlierAnim* pliers = nullptr;
};

// Adding 0.5 before the cast rounds to the nearest whole frame. A product such as 1.6 * 60 that
// comes out a hair under 96 still runs 96 frames and not 95, which keeps the frame numbers of the
// input scripts in step.
void run(TipScene& s, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) s.frame();
}

// Holding costs 0.4 of the meter per second. After 1.6 s the pain is about 0.64, still under 0.7,
// so no pain event is expected yet. The further 0.5 s takes it to about 0.84, crossing 0.7 some 9
// frames in, which leaves about 21 frames to raise the event, well over the 10 asked for. The
// tolerance of 0.02 is worth three frames of holding.
TEST(Pliers, HoldingStillHurtsButDoesNotPullAndHighPainRaisesPainEveryFrame) {
    TipScene s;
    PliersRig rig(s);
    level_flow_test::EventCount pain(PlierAnim::onPain);
    s.press(1);
    run(s, 1.6);
    EXPECT_NEAR(s.pain(), 0.4f * 1.6f, 0.02f);
    EXPECT_FALSE(rig.anim->isPlaying()) << "a finger that does not move does not pull";
    EXPECT_EQ(pain.count, 0);
    run(s, 0.5);
    EXPECT_GT(pain.count, 10) << "above 0.7 the pain is raised every frame";
}

// The pain starts at 0.82 and six frames of holding add at most 0.04, so it ends near 0.86, far
// from a full meter. The cut has to come from the high pain itself and not from a failed level.
TEST(Pliers, HighPainCutsTheRewardOffersOnce) {
    TipScene s;
    PliersRig rig(s);
    engine::GameObject& next = s.scene.createObject("next");
    engine::GameObject& triple = s.scene.createObject("3x");
    engine::GameObject& twice = s.scene.createObject("2x");
    // This offer starts hidden and the other two start shown, so each of the three has to change
    // state for the checks below to pass.
    twice.setActive(false);
    s.ui->nextbutton = next;
    s.ui->coinsReward3x = triple;
    s.ui->coinsReward2x = twice;
    s.setPain(0.82f);
    s.press(1);
    run(s, 0.1);
    EXPECT_FALSE(s.ui->is2x);
    EXPECT_FALSE(s.ui->is3x);
    EXPECT_FALSE(next.activeSelf());
    EXPECT_FALSE(triple.activeSelf());
    EXPECT_TRUE(twice.activeSelf());
}

TEST(Pliers, ADragPullsTheToothThroughAndTheEndGivesItBackWithRelief) {
    TipScene s;
    PliersRig rig(s);
    // The counter has to exist before the pull begins, since it counts the events raised during
    // its own lifetime.
    level_flow_test::EventCount relief(PlierAnim::onRelieve);
    // Script lines carry absolute frame numbers, so they are built from the current count; f + 1
    // is the first frame that run() plays.
    const int f = engine::Time::frameCount();
    // The finger moves 30 pixels on frame f + 2, then stays down until f + 96. That gives the clip
    // about 94 frames, or 1.57 s, just past the 1.5 s after which it no longer needs the finger.
    s.input.load(std::to_string(f + 1) + " pointer-down 10 10\n" + std::to_string(f + 2) +
                 " pointer-move 40 10\n" + std::to_string(f + 96) + " pointer-up\n");
    run(s, 0.5);
    EXPECT_TRUE(rig.anim->isPlaying());
    EXPECT_GT(rig.anim->time("plier5"), 0.4f) << "a finger still dragged goes on past the grip";
    // This run ends at f + 108, twelve frames after the lift. The clip time read next is therefore
    // taken with the finger already up, and its later growth shows the clip running by itself.
    run(s, 1.3);
    EXPECT_GT(rig.anim->time("plier5"), 1.5f);
    const float t = rig.anim->time("plier5");
    run(s, 0.5);
    EXPECT_GT(rig.anim->time("plier5"), t) << "past the pull the clip runs by itself";
    EXPECT_EQ(relief.count, 0);
    // The clip is near 2.3 s here, so two more seconds carry it past the end event at 3.60 with
    // time to spare for the pain to drain from its peak of about 0.63.
    run(s, 2.0);
    EXPECT_EQ(relief.count, 1);
    EXPECT_FALSE(rig.plier.activeSelf());
    // The copy has to leave the pliers before they are hidden, since a child of an inactive object
    // would not be active in the scene either.
    EXPECT_EQ(rig.copy.parent(), &rig.tooth) << "the new tooth goes back to its socket";
    EXPECT_FALSE(rig.collider->enabled()) << "it cannot be grabbed again";
    EXPECT_FLOAT_EQ(s.pain(), 0.0f);
}

TEST(Pliers, LiftingTheFingerHoldsTheClipUntilTheFingerMovesAgain) {
    TipScene s;
    PliersRig rig(s);
    const int f = engine::Time::frameCount();
    // The lift at f + 12 comes about 10 frames into the pull, so the clip is held near 0.17 s,
    // between the two bounds checked below. The second press lands on the very point where the
    // finger left off, x = 40, so it brings no movement with it.
    s.input.load(std::to_string(f + 1) + " pointer-down 10 10\n" + std::to_string(f + 2) +
                 " pointer-move 40 10\n" + std::to_string(f + 12) + " pointer-up\n" + std::to_string(f + 40) +
                 " pointer-down 40 10\n");
    run(s, 0.5);
    const float held = rig.anim->time("plier5");
    EXPECT_GT(held, 0.1f);
    EXPECT_LT(held, 0.4f) << "lifting the finger holds the clip";
    // This run covers f + 31 to f + 60, so the new press is held still for about 20 frames while
    // the clip time must not change at all.
    run(s, 0.5);
    EXPECT_FLOAT_EQ(rig.anim->time("plier5"), held) << "a new press must move again before it resumes";
}

TEST(PliersTool, TheJawsOpenWithTheToolsHeightAndTheTipHandsTheToothOver) {
    TipScene s;
    engine::GameObject& tool = s.scene.createObject("Pliers");
    // The tool stays inactive until both handles are assigned, so the script first runs with its
    // fields filled in.
    tool.setActive(false);
    engine::GameObject& upper = s.scene.createObject("upperHandle", &tool);
    engine::GameObject& lower = s.scene.createObject("lowerhandle", &tool);
    // The handle gets an x angle of its own to show that opening the jaws turns z and leaves the
    // other angle alone.
    upper.transform().setLocalEulerAngles({10, 0, 0});
    PlierToolScript& jaws = tool.addComponent<PlierToolScript>();
    jaws.upperHandle = upper;
    jaws.lowerhandle = lower;
    tool.setActive(true);
    s.frame();
    tool.transform().setLocalPosition({0, -0.2f, 0});
    s.frame();
    EXPECT_NEAR(upper.transform().localEulerAngles().x, 10.0f, 1e-3f);
    // Angles read back in the range 0 to 360, so a turn of -10 degrees shows as 350. Lowering the
    // tool by 0.2 gives both handles this same angle.
    EXPECT_NEAR(upper.transform().localEulerAngles().z, 350.0f, 1e-3f);
    EXPECT_NEAR(lower.transform().localEulerAngles().z, 350.0f, 1e-3f);

    PliersRig rig(s);
    // Undo the grabbed state that the rig starts in: the tooth goes back to its socket and its
    // pliers model is hidden, as before any touch.
    rig.copy.setParent(&rig.tooth);
    rig.plier.setActive(false);
    engine::GameObject& tip = s.scene.createObject("Tip", &tool);
    // The tip spends one frame far above the tooth, so that moving it onto the copy is a fresh
    // contact and not an overlap present from the start.
    tip.transform().setPosition({0, 5, 0});
    tip.addComponent<engine::SphereCollider>(0.07f).isTrigger = true;
    tip.addComponent<ToolTrigger>();
    s.frame();
    tip.transform().setPosition(rig.copy.transform().position());
    s.frame();
    s.frame();
    EXPECT_TRUE(rig.plier.activeSelf());
    EXPECT_EQ(rig.copy.parent(), &rig.plier);
}

// The pliers rig with the game's audio manager, its mix recorded; the interval sounds 5 and 6 carry short
// tones of their own, so each play shows in the recording as the frame where its tone starts.
class PliersIntervalSound : public ::testing::Test {
  protected:
    // Both tones are whole multiples of 60 Hz, so one frame of sound holds 16 full cycles of the
    // first and 40 of the second. Measuring one frequency over such a window picks up next to
    // nothing of the other, even when both sounds play together.
    static constexpr float kCreakHz = 960.0f;   // sound 5
    static constexpr float kStrainHz = 2400.0f; // sound 6

    void SetUp() override {
        // The recording opens before the audio manager exists and before the first frame runs, so
        // that the first window of the file belongs to firstRecordedFrame. The save store is also
        // put in use before the manager is built, so saved settings come from memory and not from
        // disk.
        engine::AudioSystem::openLoopback(path);
        SavedProgress::use(store.get());
        store->SetInt(SaveKeys::Music, 0);
        BuildAudioManager(s.scene, nullptr);
        firstRecordedFrame = engine::Time::frameCount() + 1;
        s.frame();
        ASSERT_TRUE(AudioManager::instance);
        // A tone of 0.05 s lasts three frames, far less than the 18 frames between two plays.
        // There is silence in between, so every play has an onset of its own.
        AudioManager::instance->sounds[5]->clip = audio_test::tone(kCreakHz, 0.05f);
        AudioManager::instance->sounds[6]->clip = audio_test::tone(kStrainHz, 0.05f);
    }
    // The manager and the saved progress are reached through static pointers, while the scene and
    // the store are members destroyed after this. Clearing the pointers here keeps the next test
    // from using dead objects. The audio system is closed before its file is removed.
    void TearDown() override {
        AudioManager::instance = nullptr;
        SavedProgress::use(nullptr);
        engine::AudioSystem::close();
        std::filesystem::remove(path);
    }
    // The frames in which a tone starts, read from the recording one frame's worth of samples at a time.
    std::vector<int> onsets(float hz) const {
        std::vector<int> frames;
        auto wav = engine::readWavFile(path);
        // An unreadable recording gives an empty list, which the caller's check on the number of
        // creaks then turns into a failure.
        if (!wav) return frames;
        // One window is the number of samples per channel in a frame of 1/60 s, for example 800 at
        // 48000 Hz. The samples of the channels are interleaved, so the buffer holds the window
        // times the channel count. A last part shorter than a window is skipped.
        const int window = wav->sampleRate / 60;
        std::vector<float> mix(static_cast<std::size_t>(window * wav->channels));
        bool before = false;
        for (int start = 0; start + window <= wav->frameCount(); start += window) {
            for (std::size_t i = 0; i < mix.size(); ++i)
                mix[i] =
                    engine::pcm16ToFloat(wav->samples[static_cast<std::size_t>(start * wav->channels) + i]);
            const bool now = audio_test::amplitudeAt(mix, hz) > 0.05f;
            // An onset is a window where the tone is heard after one where it was not, so a tone
            // spanning several windows counts once. Dividing by the window size gives the frame: a
            // start in window 20 is reported as firstRecordedFrame + 20.
            if (now && !before) frames.push_back(firstRecordedFrame + start / window);
            before = now;
        }
        return frames;
    }

    // The process id in the name keeps test processes running side by side from writing to the
    // same file.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("smile_pliers_" + std::to_string(::getpid()) + ".wav"))
            .string();
    // The order matters: the rig is built from the scene, so the scene comes first. Destruction
    // runs the other way, so the store outlives both of them.
    std::unique_ptr<engine::SaveStore> store = engine::SaveStore::openInMemory();
    TipScene s;
    PliersRig rig{s};
    int firstRecordedFrame = 0;
};

// With the pull starting at f + 2 and a play every 18 frames, the creaks fall near f + 20, 38, 56
// and 74. The next would be f + 92, after the lift at f + 80. The second pull starts at f + 111
// and creaks near f + 129; its next, f + 147, is again after the lift.
TEST_F(PliersIntervalSound, SoundFiveEvery0Point3SecondsWhilePullingAndSixWithItAfterTheFinalPush) {
    const int f = engine::Time::frameCount();
    // Pull from f+2 (the finger past 17.2 pixels) to f+80; again from f+111 to f+140.
    s.input.load(std::to_string(f + 1) + " pointer-down 10 10\n" + std::to_string(f + 2) +
                 " pointer-move 40 10\n" + std::to_string(f + 80) + " pointer-up\n" +
                 std::to_string(f + 110) + " pointer-down 40 10\n" + std::to_string(f + 111) +
                 " pointer-move 70 10\n" + std::to_string(f + 140) + " pointer-up\n");
    // Stopping at f + 40 puts the message after the creak at f + 38 and before the one at f + 56.
    // It is sent by hand because the clip itself reaches this event much later, at 3.20 s.
    run(s, 40.0 / 60.0);
    // The clip's final-push event, between the second and the third creak.
    rig.plier.sendMessage("FinalPlugingSound");
    run(s, 120.0 / 60.0);

    const std::vector<int> creaks = onsets(kCreakHz), strains = onsets(kStrainHz);
    ASSERT_EQ(creaks.size(), 5u) << "four in the first pull of 1.3 s, one in the second of 0.5 s";
    EXPECT_NEAR(creaks[0], f + 2 + 18, 1) << "the first 0.3 s after the pull starts";
    for (std::size_t i = 1; i < 4; ++i) EXPECT_NEAR(creaks[i] - creaks[i - 1], 18, 1) << "every 0.3 s";
    EXPECT_LT(creaks[3], f + 80);
    EXPECT_NEAR(creaks[4], f + 111 + 18, 1)
        << "lifting the finger stopped it; the next pull starts it afresh";
    // Comparing whole lists checks two things at once: no strain sounds with the first two creaks,
    // and each later one starts on the same frame as its creak.
    EXPECT_EQ(strains, (std::vector<int>{creaks[2], creaks[3], creaks[4]}))
        << "only after the final push, with 5";
}

// The real game scene: a change task of two side teeth (clear of the resting tip), pulled with the pliers
// from grab to relief.
class PliersInGame : public level_flow_test::LevelFlowFixture {};

TEST_F(PliersInGame, GrabStopsTheHolderAndTheFullPullReportsTheToothAndHandsControlBack) {
    // The second tooth keeps the task open after the first is reported, so the tool has a reason
    // to come back and its return can be checked below.
    firstLevelIs({level_flow_test::taskOf(GPType::Change, {0, 1})});
    GameManager& gm = loadAndStart();
    run(1.0);
    engine::GameObject& tool = *gm.tools[static_cast<std::size_t>(GPType::Change)];
    ASSERT_TRUE(tool.activeInHierarchy());
    engine::GameObject& tip = tool.getComponentInChildren<ToolTrigger>()->gameObject();
    TeethRef& ref = *gm.teethPositions[0]->getComponent<TeethRef>();
    engine::GameObject* copy = gm.teethPositions[0]->findChild("Change_Tooth");
    ASSERT_NE(copy, nullptr);
    // Taken before the pull. Holding for about 1.6 s brings the pain to some 0.63, too low to cut
    // the reward, so the value must be the same at the end.
    const int reward = gm.levelReward;

    // The tip on the middle of tooth 0's outer face (the tooth frame's +z looks out of the arch).
    const engine::Bounds crown = copy->getComponent<engine::MeshFilter>()->currentMesh()->bounds();
    const glm::vec3 onCrown(crown.center().x, crown.center().y, crown.max.z);
    tip.transform().setPosition(copy->transform().transformPoint(onCrown));
    frame();
    frame();
    EXPECT_TRUE(ref.plier->activeSelf());
    EXPECT_EQ(copy->parent(), ref.plier.get());
    EXPECT_FALSE(tool.activeSelf());
    EXPECT_FALSE(gm.toolParent->getComponent<ToolRotate>()->enabled()) << "the holder stops turning";

    level_flow_test::EventCount relief(PlierAnim::onRelieve);
    engine::ScriptedInput input;
    const int f = engine::Time::frameCount();
    // The finger lifts 1.6 s in, once the clip can finish alone. The 4.5 s run then covers the
    // rest of the clip, the return of the tool and the draining of the meter.
    input.load(std::to_string(f + 1) + " pointer-down 10 10\n" + std::to_string(f + 2) +
               " pointer-move 60 10\n" + std::to_string(f + 96) + " pointer-up\n");
    runtime->setInputSource(&input);
    run(4.5);
    // The script is a local object and the runtime belongs to the fixture, so the runtime must let
    // go of it before this test returns.
    runtime->setInputSource(nullptr);
    EXPECT_EQ(relief.count, 1);
    EXPECT_EQ(gm.teeth, 1);
    EXPECT_FALSE(ref.plier->activeSelf());
    EXPECT_EQ(copy->parent(), gm.teethPositions[0].get());
    EXPECT_TRUE(tool.activeSelf());
    EXPECT_TRUE(gm.toolParent->getComponent<ToolRotate>()->enabled());
    EXPECT_FLOAT_EQ(UIHandler::instance->painBar->fillAmount(), 0.0f);
    EXPECT_EQ(gm.levelReward, reward) << "a short pull does not cut the reward";
}

TEST_F(PliersInGame, AFullMeterFailsTheLevelOnceAfterOneRewardCut) {
    firstLevelIs({level_flow_test::taskOf(GPType::Change, {0, 1})});
    GameManager& gm = loadAndStart();
    run(0.5);
    TeethRef& ref = *gm.teethPositions[0]->getComponent<TeethRef>();
    // The pliers model is switched on directly, without a touch by the tip. The frame after it
    // lets the model start before the reward and the meter are set.
    ref.plier->setActive(true);
    frame();
    // An odd reward shows the rounding: 101 halved in whole numbers is 50. A second halving would
    // leave 25, so 50 also proves that there was a single cut.
    gm.levelReward = 101;
    // From 0.8 the meter needs another 0.2, which is half a second of holding at 0.4 per second.
    // The run of 1 s therefore goes on for about half a second after the failure.
    UIHandler::instance->painBar->setFillAmount(0.8f);
    level_flow_test::EventCount failed(GameManager::onLevelFailed);
    engine::ScriptedInput input;
    input.load(std::to_string(engine::Time::frameCount() + 1) + " pointer-down 10 10\n");
    runtime->setInputSource(&input);
    run(1.0);
    EXPECT_EQ(gm.levelReward, 50) << "halved once, not again past 0.89";
    EXPECT_EQ(failed.count, 1);
    EXPECT_FALSE(ref.plier->getComponent<PlierAnim>()->enabled());
    EXPECT_FALSE(AudioManager::instance->sounds[5]->enabled());
    // The finger is still down on a full meter here, which is the state that would raise the
    // failure again if the pliers kept working.
    run(0.5);
    EXPECT_EQ(failed.count, 1);
    runtime->setInputSource(nullptr);
}

// A full meter in the self-running stretch of a pull (after the tooth is out, 1.5 s into the clip): the clip
// stops there, so its end never puts the tooth back, reports it or completes the level.
TEST_F(PliersInGame, AFailureInTheMiddleOfAPullStopsTheClipAndNothingIsReportedAfterIt) {
    // With a single tooth in the level's one task, reporting it would complete the level, so a
    // clip that ran on to its end would show up in the counts below.
    firstLevelIs({level_flow_test::taskOf(GPType::Change, {0})});
    GameManager& gm = loadAndStart();
    run(0.5);
    TeethRef& ref = *gm.teethPositions[0]->getComponent<TeethRef>();
    engine::GameObject* copy = gm.teethPositions[0]->findChild("Change_Tooth");
    ASSERT_NE(copy, nullptr);
    ref.plier->setActive(true);
    copy->setParent(ref.plier.get(), true);
    frame();
    UIHandler::instance->painBar->setFillAmount(0.0f);

    level_flow_test::EventCount failed(GameManager::onLevelFailed);
    level_flow_test::EventCount complete(GameManager::onLevelComplete);
    level_flow_test::EventCount relief(PlierAnim::onRelieve);
    engine::ScriptedInput input;
    const int f = engine::Time::frameCount();
    // A steady pull from the first frame: the meter is full after 2.5 s of holding.
    std::string script = std::to_string(f + 1) + " pointer-down 10 10\n";
    // One pixel per frame keeps the finger moving and not just held down, and there is no lift in
    // the script. Neither a pause nor a release can be what stops the clip.
    for (int i = 2; i < 300; ++i)
        script += std::to_string(f + i) + " pointer-move " + std::to_string(10 + i) + " 10\n";
    input.load(script);
    runtime->setInputSource(&input);
    run(5.0);
    runtime->setInputSource(nullptr);

    EXPECT_EQ(failed.count, 1);
    EXPECT_EQ(relief.count, 0) << "the extraction never ends";
    EXPECT_EQ(complete.count, 0);
    EXPECT_EQ(gm.teeth, 0);
    EXPECT_EQ(copy->parent(), ref.plier.get()) << "the tooth stays in the pliers";
    const engine::AnimationPlayer& clip = *ref.plier->getComponent<engine::AnimationPlayer>();
    // Speed 0 means the clip is held where the failure caught it. The meter fills after 2.5 s of
    // holding, so the clip time has to lie past the 1.5 s mark and well before the end at 3.6 s.
    EXPECT_EQ(clip.speed("plier0"), 0.0f);
    EXPECT_GT(clip.time("plier0"), 1.5f) << "the failure came after the tooth was out";
    EXPECT_LT(clip.time("plier0"), 3.6f);
    // With the level neither completed nor paid out, neither of these keys may have been written
    // to the save.
    EXPECT_FALSE(store->HasKey(SaveKeys::level));
    EXPECT_FALSE(store->HasKey(SaveKeys::coins));
}

// A Change tooth of a later task waits for it: touched now, its pull would be counted for the running task.
TEST_F(PliersInGame, TheTipLeavesAToothOfALaterChangeTaskAlone) {
    firstLevelIs({level_flow_test::taskOf(GPType::Change, {7}), level_flow_test::taskOf(GPType::Color, {10}),
                  level_flow_test::taskOf(GPType::Change, {6})});
    GameManager& gm = loadAndStart();
    run(1.0);
    engine::GameObject& tool = *gm.tools[static_cast<std::size_t>(GPType::Change)];
    engine::GameObject& tip = tool.getComponentInChildren<ToolTrigger>()->gameObject();
    // Gives the world position of the middle of a crown's outer face, where the mesh bounds reach
    // furthest along z. The tooth must still have its copy, since the result of the lookup is used
    // unchecked.
    const auto onCrownOf = [&](int p) {
        engine::GameObject* copy = gm.teethPositions[static_cast<std::size_t>(p)]->findChild("Change_Tooth");
        const engine::Bounds crown = copy->getComponent<engine::MeshFilter>()->currentMesh()->bounds();
        return copy->transform().transformPoint(glm::vec3(crown.center().x, crown.center().y, crown.max.z));
    };
    TeethRef& later = *gm.teethPositions[6]->getComponent<TeethRef>();
    TeethRef& running = *gm.teethPositions[7]->getComponent<TeethRef>();

    tip.transform().setPosition(onCrownOf(6));
    frame();
    frame();
    EXPECT_FALSE(later.plier->activeSelf()) << "tooth 6 belongs to the third task";
    EXPECT_TRUE(tool.activeSelf());
    EXPECT_TRUE(gm.toolParent->getComponent<ToolRotate>()->enabled());

    // The same move on the running task's tooth does start a grab. This shows that the earlier
    // touch was refused because of its task and not because the tip missed.
    tip.transform().setPosition(onCrownOf(7));
    frame();
    frame();
    EXPECT_TRUE(running.plier->activeSelf()) << "tooth 7 is the running task's";
    EXPECT_FALSE(later.plier->activeSelf());
}

// The new tooth takes the saved design at the clip's change point; a saved design the catalogue lacks is read
// as the nearest one, with a line naming the key.
TEST_F(PliersInGame, TheChangePointGivesTheNewToothTheSavedDesign) {
    firstLevelIs({level_flow_test::taskOf(GPType::Change, {0, 1})});
    GameManager& gm = loadAndStart();
    run(0.5);
    const auto& designs = gm.levelManager->_teethDesigns.teethDesigns;
    // Two designs are needed for the cases to tell anything apart: with one, every saved value
    // would end in the same material.
    ASSERT_GE(designs.size(), 2u);
    struct Case {
        int saved;
        int used;
    };
    const int past = static_cast<int>(designs.size());
    // With two designs, a saved 2 is read as 1 and a saved -1 as 0. The order makes each case
    // expect a different design from the case before it, so a material left over from the previous
    // round cannot pass.
    for (const Case c : {Case{1, 1}, Case{0, 0}, Case{past, past - 1}, Case{-1, 0}}) {
        SCOPED_TRACE("saved design " + std::to_string(c.saved));
        TeethRef& ref = *gm.teethPositions[0]->getComponent<TeethRef>();
        // The first round finds the tooth in its socket and moves it under the pliers. Later
        // rounds find it there already, because the clip's end is not reached in between.
        engine::GameObject* copy = ref.plier->findChild("Change_Tooth");
        if (!copy) {
            copy = gm.teethPositions[0]->findChild("Change_Tooth");
            ASSERT_NE(copy, nullptr);
            copy->setParent(ref.plier.get(), true);
        }
        ref.plier->setActive(true);
        frame();
        auto& renderer = *copy->getComponent<engine::MeshRenderer>();
        store->SetInt(SaveKeys::TeethDesign, c.saved);
        // The capture starts right before the message, so it counts the lines of this one change:
        // one error when the saved value had to be moved into range, none when it was used as it
        // is.
        engine::LogCapture log;
        ASSERT_TRUE(ref.plier->sendMessage("ChangeTeeth"));
        EXPECT_EQ(log.errorCount(), c.used == c.saved ? 0 : 1) << log.text();
        if (c.used != c.saved) {
            EXPECT_TRUE(log.contains("'TeethDesign' = " + std::to_string(c.saved))) << log.text();
        }
        EXPECT_EQ(renderer.sharedMaterialName(), designs[static_cast<std::size_t>(c.used)]);
    }
}

// The pull rocks the tooth while the finger drags (its position's rotation tween) and it settles back upright
// when the finger lifts.
TEST_F(PliersInGame, DraggingWigglesTheGrabbedToothAndLiftingSettlesIt) {
    firstLevelIs({level_flow_test::taskOf(GPType::Change, {3, 4})});
    GameManager& gm = loadAndStart();
    run(1.0);
    engine::GameObject& tool = *gm.tools[static_cast<std::size_t>(GPType::Change)];
    engine::GameObject& tip = tool.getComponentInChildren<ToolTrigger>()->gameObject();
    engine::GameObject& position = *gm.teethPositions[3];
    engine::GameObject* copy = position.findChild("Change_Tooth");
    ASSERT_NE(copy, nullptr);
    // Read before the grab, while nothing has turned the tooth yet. Every tilt below is measured
    // from this rotation.
    const glm::quat rest = position.transform().localRotation();
    const engine::Bounds crown = copy->getComponent<engine::MeshFilter>()->currentMesh()->bounds();
    tip.transform().setPosition(
        copy->transform().transformPoint({crown.center().x, crown.center().y, crown.max.z}));
    frame();
    frame();
    ASSERT_TRUE(position.getComponent<TeethRef>()->plier->activeSelf());

    // Multiplying by the inverse of the rest rotation leaves the turn away from rest, whatever the
    // tooth's own orientation in the arch. A tooth at rest gives 0, and one rocked by 5 degrees
    // gives 5.
    auto tilt = [&] {
        return glm::degrees(glm::angle(glm::inverse(rest) * position.transform().localRotation()));
    };
    engine::ScriptedInput input;
    const int f = engine::Time::frameCount();
    input.load(std::to_string(f + 1) + " pointer-down 10 10\n" + std::to_string(f + 2) +
               " pointer-move 60 10\n" + std::to_string(f + 40) + " pointer-up\n");
    runtime->setInputSource(&input);
    float most = 0.0f;
    // These 38 frames end before the lift at f + 40, so every sample is taken before the release.
    // The largest tilt is kept because a rocking tooth passes through upright, where a single
    // sample could read almost 0.
    for (int i = 0; i < 38; ++i) {
        frame();
        most = std::max(most, tilt());
    }
    EXPECT_GT(most, 2.0f) << "the tooth rocks during the drag";
    EXPECT_LT(most, 10.0f);
    // About 34 of these 36 frames come after the lift, which is the time the tooth has to settle
    // to within 0.2 degrees of rest.
    run(0.6);
    runtime->setInputSource(nullptr);
    EXPECT_LT(tilt(), 0.2f) << "upright again once the finger is up";
}

} // namespace
