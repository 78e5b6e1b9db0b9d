// The audio manager on its authored sources, heard through the loopback mix: the switches, the single
// instance across scenes, the pitch ramps and the requests the game makes of it.
#include "support/AudioTestSupport.h"

#include <functional>
#include <gtest/gtest.h>

#include "content/SaveKeys.h"
#include "content/SavedProgress.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/save/SaveStore.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/World.h"
#include "scenes/clinic/AudioAuthoring.h"
#include "screens/AudioManager.h"

using namespace audio_test;

namespace {

// Loads a scene that builds an audio manager, sends it requests, and judges the outcome by the
// state of its sources and by the energy of sound rendered from a loopback device. The fixture
// keeps the Sound and Music switches in an in-memory save, and a static instance gives the tests
// their manager. Tests load the scene first, because the load also runs the frame in which the
// manager starts its music. Switches that must affect that start are therefore written before the
// load, while those for later requests can change at any time.
constexpr int kGameScene = 1;
// Lower limit for sound that counts as heard. Checks for quiet compare with kSilence instead, so
// the two kinds of check have separate limits.
constexpr float kAudible = 1e-3f;

// Calls its function on every frame, as the tools call the ramps from their per-frame work.
struct EachFrame : engine::Behaviour {
    // May be empty, in which case a frame does nothing. Assigning nullptr therefore stops the
    // calls while the component stays attached.
    std::function<void()> call;
    void onUpdate() override {
        if (call) call();
    }
};

struct AudioManagerFixture : ::testing::Test {
    engine::Runtime runtime;
    // Owned here and only lent to SavedProgress as a raw pointer. Each test gets a new fixture and
    // so starts with no switch stored.
    std::unique_ptr<engine::SaveStore> store = engine::SaveStore::openInMemory();

    // The device and the save are in place before any scene can build a manager. Clearing the
    // static instance keeps a manager of an earlier test from counting as the live one.
    void SetUp() override {
        engine::AudioSystem::openLoopback();
        SavedProgress::use(store.get());
        AudioManager::instance = nullptr;
        runtime.registry().add(kGameScene, "Game", [](engine::Scene& s) { BuildAudioManager(s, nullptr); });
    }
    // Runs before the fixture's members are destroyed, so the borrowed store pointer is withdrawn
    // while the store still exists.
    void TearDown() override {
        AudioManager::instance = nullptr;
        SavedProgress::use(nullptr);
        engine::AudioSystem::close();
    }

    // The game scene loaded and its first frame run, so the manager has started.
    AudioManager& loadGame() {
        EXPECT_TRUE(runtime.scenes().LoadScene(kGameScene));
        runtime.frame(0.02);
        // Relies on the loaded manager having claimed the instance. After a repeated load this is
        // a new object, so callers take the returned reference again.
        return *AudioManager::instance;
    }
    void setSwitch(std::string_view key, int value) { store->SetInt(key, value); }
    // Fresh mix only: what was rendered before is dropped.
    float heard(float seconds) { return energy(engine::AudioSystem::device().renderSeconds(seconds)); }
    // The click sits on a child object outside the sounds list, and tests play its source
    // directly, with no request to the manager in between.
    engine::AudioSource& click(AudioManager& manager) {
        auto* object = manager.gameObject().findChild(audio_authoring::kClickName);
        return *object->getComponent<engine::AudioSource>();
    }
};

using AudioManagerTest = AudioManagerFixture;

} // namespace

TEST_F(AudioManagerTest, AuthoredSourcesCarryTheSynthesisedClipsAndLoopsAsDescribed) {
    AudioManager& manager = loadGame();
    const auto& clips = CachedGameSounds();
    // Has to stop the test on a mismatch, since the loop below indexes the list up to
    // kEffectCount.
    ASSERT_EQ(manager.sounds.size(), static_cast<std::size_t>(sounds::kEffectCount));
    for (int i = 0; i < sounds::kEffectCount; ++i) {
        SCOPED_TRACE(i);
        const auto& source = manager.sounds[static_cast<std::size_t>(i)];
        ASSERT_TRUE(source);
        EXPECT_EQ(source->clip, clips.effects[static_cast<std::size_t>(i)]);
        EXPECT_EQ(source->loop(), sounds::effectDescriptions()[static_cast<std::size_t>(i)].loops);
        EXPECT_EQ(source->volume(), 1.0f);
        EXPECT_EQ(source->gameObject().name(), audio_authoring::effectObjectName(i));
    }
    ASSERT_TRUE(manager.music);
    EXPECT_EQ(manager.music->clip, clips.music);
    EXPECT_TRUE(manager.music->loop());
    EXPECT_EQ(click(manager).clip, clips.click);
    EXPECT_EQ(&CachedGameSounds(), &clips) << "built once per process";
}

TEST_F(AudioManagerTest, EveryEffectPlaysWithSoundOnAndNoneWithSoundOffWhileTheClickStillPlays) {
    setSwitch(SaveKeys::Music, 0); // keep the mix to the effects
    AudioManager& manager = loadGame();
    for (int i = 0; i < sounds::kEffectCount; ++i) {
        SCOPED_TRACE(i);
        setSwitch(SaveKeys::Sound, 1);
        manager.PlaySFX(i);
        EXPECT_GT(heard(0.2f), kAudible) << "played";
        // Ends the plain play first, so that the next reading can only come from the one-shot.
        manager.StopSFX(i);
        manager.PlaySFXOneShot(i);
        EXPECT_GT(heard(0.2f), kAudible) << "played once over";
        manager.StopSFX(i);
        EXPECT_LT(heard(0.05f), kSilence) << "stopped";

        // Written after the sources are stopped and with the manager already running, so the
        // switch has to be read when a request arrives and not just once at start.
        setSwitch(SaveKeys::Sound, 0);
        manager.PlaySFX(i);
        manager.PlaySFXOneShot(i);
        EXPECT_FALSE(manager.sounds[static_cast<std::size_t>(i)]->isPlaying());
        EXPECT_LT(heard(0.2f), kSilence) << "silent with Sound 0";
    }
    click(manager).Play();
    EXPECT_GT(heard(0.05f), kAudible) << "the button click ignores Sound";
}

TEST_F(AudioManagerTest, MusicStartsWithTheSceneUnlessMusicIsOff) {
    struct Case {
        const char* name;
        int stored; // -1: key missing (first run)
        bool playing;
    };
    // The missing key has to be the first case: the store is shared by all three and nothing
    // removes the key once it is written.
    const Case cases[] = {{"first run", -1, true}, {"on", 1, true}, {"off", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.stored >= 0) setSwitch(SaveKeys::Music, c.stored);
        AudioManager& manager = loadGame();
        EXPECT_EQ(manager.music->isPlaying(), c.playing);
        // In the "off" case this also covers the music of the previous load, which was playing
        // until then and must not linger in the mix.
        const float level = heard(0.3f);
        if (c.playing)
            EXPECT_GT(level, kAudible);
        else
            EXPECT_LT(level, kSilence);
    }
}

TEST_F(AudioManagerTest, MusicFollowsItsArgumentAndTheStoredSwitch) {
    struct Case {
        int stored;
        bool argument;
        bool playingBefore;
        bool playingAfter;
    };
    // Music plays afterwards only if the argument is true and the stored value is exactly 1. Any
    // other pair stops it, even when it was already playing: {0, true, true, false} asks for music
    // with the switch at 0 and ends in silence.
    const Case cases[] = {
        {1, true, false, true}, {1, false, true, false}, {0, true, false, false},
        {0, true, true, false}, {0, false, true, false}, {7, true, false, false}, // only 1 means on
    };
    AudioManager& manager = loadGame();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Music=" << c.stored << " Music(" << c.argument << ")");
        // Sets the starting state on the source itself, so that it does not depend on the switch
        // or on the method being tested.
        if (c.playingBefore)
            manager.music->Play();
        else
            manager.music->Stop();
        setSwitch(SaveKeys::Music, c.stored);
        manager.Music(c.argument);
        EXPECT_EQ(manager.music->isPlaying(), c.playingAfter);
    }
}

TEST_F(AudioManagerTest, ASecondManagerWhileTheFirstLivesStaysQuietAndAReloadHandsOver) {
    AudioManager& first = loadGame();
    EXPECT_EQ(AudioManager::instance.get(), &first);

    // Created beside the loaded game scene instead of replacing it, so two managers are alive
    // together. The frame that follows gives the second its chance to start music.
    engine::Scene& later = runtime.scenes().createScene("Later");
    auto& second = *BuildAudioManager(later, nullptr).getComponent<AudioManager>();
    runtime.frame(0.02);
    EXPECT_EQ(AudioManager::instance.get(), &first) << "the live manager keeps the instance";
    EXPECT_FALSE(second.music->isPlaying()) << "no music nobody could switch off";
    EXPECT_TRUE(first.music->isPlaying());

    // Loading the game scene again must move the instance to the manager just built, which then
    // has to start its own music.
    AudioManager& reloaded = loadGame();
    ASSERT_TRUE(AudioManager::instance);
    EXPECT_NE(&reloaded, &first);
    EXPECT_EQ(reloaded.gameObject().name(), audio_authoring::kManagerName);
    EXPECT_TRUE(reloaded.music->isPlaying()) << "the new manager starts the music";
    EXPECT_GT(heard(0.3f), kAudible);
}

TEST_F(AudioManagerTest, AnInstanceDestroyedMidSceneLetsTheNextManagerTakeOver) {
    AudioManager& first = loadGame();
    engine::Destroy(first.gameObject());
    // The destruction is given one frame to take hold. Afterwards the instance must test false, or
    // the next manager would find it occupied.
    runtime.frame(0.02);
    EXPECT_FALSE(AudioManager::instance);
    // No frame runs between this build and the check, so a manager has to claim a free instance
    // while it is being built, not on its first frame.
    auto& next = *BuildAudioManager(*runtime.scenes().activeScene(), nullptr).getComponent<AudioManager>();
    EXPECT_EQ(AudioManager::instance.get(), &next);
}

TEST_F(AudioManagerTest, PitchRampsStepBySeventyPerSecondAndLandExactlyOnTheirTargets) {
    struct Case {
        const char* name;
        float start;
        bool on;
        float frameSeconds;
        int frames;
        float expected;
    };
    // A step is 70 times the frame's seconds. Two frames of 0.005 s add 0.35 each and give 0.7.
    // With 0.004 s the step is 0.28, so the fourth frame would reach 1.12 and is held at 1, where
    // the other six leave it. Going down from 1.5, one step of 0.07 gives 1.43: a pitch above 1 is
    // not pulled to 1 first.
    const Case cases[] = {
        {"from 0 to 1 in one frame of 1/70 s", 0.0f, true, 1.0f / 70.0f, 1, 1.0f},
        {"partial steps", 0.0f, true, 0.005f, 2, 0.7f},
        {"on lands on 1", 0.0f, true, 0.004f, 10, 1.0f},
        {"on never overshoots", 0.95f, true, 0.02f, 3, 1.0f},
        {"off lands on 0", 1.0f, false, 0.003f, 10, 0.0f},
        {"off never undershoots", 0.1f, false, 0.02f, 2, 0.0f},
        {"off from above 1", 1.5f, false, 0.001f, 1, 1.43f},
    };
    // Sound is never stored in this test, so plays and ramps also have to treat a missing key as
    // on.
    AudioManager& manager = loadGame();
    auto& driver = manager.gameObject().addComponent<EachFrame>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::AudioSource& source = *manager.sounds[8];
        source.setPitch(c.start);
        // The play must leave the pitch just set alone, otherwise the case starting at 1.5 could
        // not end at 1.43.
        manager.PlaySFX(8);
        driver.call = [&] { c.on ? manager.SoundLerpOn(8) : manager.SoundLerpOff(8); };
        for (int f = 0; f < c.frames; ++f) runtime.frame(c.frameSeconds);
        // The function holds the loop's case by reference, so it is dropped before that case goes
        // out of scope.
        driver.call = nullptr;
        // Targets are compared exactly because a finished ramp must land on them. A value in
        // mid-ramp is a sum of float steps and gets a small tolerance.
        if (c.expected == 0.0f || c.expected == 1.0f)
            EXPECT_EQ(source.pitch(), c.expected) << "exactly";
        else
            EXPECT_NEAR(source.pitch(), c.expected, 1e-5f);
        manager.StopSFX(8);
    }
}

TEST_F(AudioManagerTest, RampsWaitOnSoundAndOnGameTime) {
    AudioManager& manager = loadGame();
    engine::AudioSource& source = *manager.sounds[0];
    auto& driver = manager.gameObject().addComponent<EachFrame>();
    driver.call = [&] { manager.SoundLerpOn(0); };

    source.setPitch(0.0f);
    setSwitch(SaveKeys::Sound, 0);
    runtime.frame(0.02);
    EXPECT_EQ(source.pitch(), 0.0f) << "Sound 0";

    setSwitch(SaveKeys::Sound, 1);
    // Frames still run at scale 0 and still call the ramp, but they bring no game time, so the
    // step is 0.
    engine::Time::setTimeScale(0.0f);
    runtime.frame(0.02);
    EXPECT_EQ(source.pitch(), 0.0f) << "paused game time";
    // The scale is global, so it is put back both for the last check and for the tests that
    // follow.
    engine::Time::setTimeScale(1.0f);
    // One frame of 0.01 s gives 0.7. The two held frames must not be made up for, or the pitch
    // would already be at 1.
    runtime.frame(0.01);
    EXPECT_NEAR(source.pitch(), 0.7f, 1e-5f);
}

TEST_F(AudioManagerTest, RequestsOnPlayingSounds) {
    // Without this the music would fill the mix and no silence check below could pass.
    setSwitch(SaveKeys::Music, 0);
    AudioManager& manager = loadGame();
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) runtime.frame(0.02);
    };

    {
        SCOPED_TRACE("StopSFX stops whatever Sound says");
        manager.PlaySFX(9);
        // Switched off only after the play, which would otherwise be refused and leave nothing to
        // stop.
        setSwitch(SaveKeys::Sound, 0);
        manager.StopSFX(9);
        EXPECT_FALSE(manager.sounds[9]->isPlaying());
        EXPECT_LT(heard(0.1f), kSilence);
        setSwitch(SaveKeys::Sound, 1);
    }
    {
        SCOPED_TRACE("switching Sound off leaves playing sounds alone");
        manager.PlaySFX(7);
        setSwitch(SaveKeys::Sound, 0);
        // A few frames give any per-frame reaction to the switch time to show.
        frames(3);
        EXPECT_TRUE(manager.sounds[7]->isPlaying());
        EXPECT_GT(heard(0.1f), kAudible);
        setSwitch(SaveKeys::Sound, 1);
        manager.StopSFX(7);
    }
    {
        SCOPED_TRACE("a one-shot plays over the sound without restarting it");
        manager.PlaySFX(8);
        // Ten frames of 0.02 s are 0.2 s, comfortably past the 0.1 s asserted below. Had the
        // one-shot restarted the sound, its time after one more frame would be near 0.02 and below
        // the value noted.
        frames(10);
        const float before = manager.sounds[8]->time();
        ASSERT_GT(before, 0.1f);
        manager.PlaySFXOneShot(8);
        frames(1);
        EXPECT_GT(manager.sounds[8]->time(), before);
        manager.StopSFX(8);
    }
    {
        SCOPED_TRACE("SFX(false) silences every effect, not the music; SFX(true) restores them");
        manager.SFX(false);
        for (const auto& source : manager.sounds) EXPECT_EQ(source->volume(), 0.0f);
        EXPECT_EQ(manager.music->volume(), audio_authoring::kMusicVolume);
        // Muting works through volume, so a play during it is accepted and runs unheard. SFX(true)
        // then makes this same sound audible without another play.
        manager.PlaySFX(13);
        EXPECT_TRUE(manager.sounds[13]->isPlaying());
        EXPECT_LT(heard(0.2f), kSilence);
        manager.SFX(true);
        EXPECT_GT(heard(0.2f), kAudible);
        manager.StopSFX(13);
    }
    {
        SCOPED_TRACE("a switched-off source (sound 5 on failure) ignores plays");
        // Stays disabled afterwards, which is harmless only because this is the last block.
        manager.sounds[5]->setEnabled(false);
        manager.PlaySFX(5);
        manager.PlaySFXOneShot(5);
        EXPECT_LT(heard(0.2f), kSilence);
    }
}

TEST_F(AudioManagerTest, IndicesOutsideTheListOrGoneSourcesAreLoggedAndIgnored) {
    AudioManager& manager = loadGame();
    // Leaves entry 4 in the list with its source gone, so a valid index meets an empty reference.
    // Its neighbours keep their positions.
    engine::Destroy(manager.sounds[4]->gameObject());
    runtime.frame(0.02);
    // Starts after the destruction has been carried out, so only errors from the requests below
    // are counted.
    engine::LogCapture log;
    for (int i : {-1, sounds::kEffectCount, 4}) {
        EXPECT_NO_THROW(manager.PlaySFX(i));
        EXPECT_NO_THROW(manager.PlaySFXOneShot(i));
        EXPECT_NO_THROW(manager.SoundLerpOn(i));
        EXPECT_NO_THROW(manager.StopSFX(i));
    }
    // Three bad indices times four requests, with one error for each.
    EXPECT_EQ(log.errorCount(), 12);
    EXPECT_NO_THROW(manager.SFX(false)) << "skips the gone source";
}
