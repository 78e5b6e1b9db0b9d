// The audio source component on a scene object: plays through the shared device and follows activation.
#include "support/AudioTestSupport.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

using namespace audio_test;

namespace {
// Plays tones through a source component on a scene object and measures what the one shared audio
// device puts out. The device has to be open before the component is added, so SetUp opens it
// first. TearDown closes it while the runtime still holds the object, so the component is
// destroyed after its device. Sound advances either by rendering from the device directly or by
// running frames.
struct AudioOnObject : ::testing::Test {
    engine::Runtime runtime;
    engine::GameObject* object = nullptr;
    engine::AudioSource* source = nullptr;
    void SetUp() override {
        engine::AudioSystem::openLoopback();
        object = &runtime.scenes().createScene("S").createObject("Speaker");
        source = &object->addComponent<engine::AudioSource>();
        source->clip = tone(440.0f, 1.0f);
    }
    void TearDown() override { engine::AudioSystem::close(); }
    float heard(float seconds) { return energy(engine::AudioSystem::device().renderSeconds(seconds)); }
};
} // namespace

TEST_F(AudioOnObject, PlaysWhileActiveAndEnabledAndStopsWithDeactivation) {
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_GT(heard(0.1f), 0.1f);
    object->setActive(false);
    EXPECT_LT(heard(0.1f), kSilence) << "an inactive object's source is silent";
    source->Play();
    EXPECT_FALSE(source->isPlaying()) << "and ignores plays";
    object->setActive(true);
    source->setMute(true);
    source->Play();
    EXPECT_LT(heard(0.1f), kSilence) << "muted";
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioOnObject, FramesKeepTheMixMovingAndPitchZeroHolds) {
    source->Play();
    // Nothing is rendered by hand here, so the frames alone must advance the mix: 30 frames of
    // 0.02 s put the position at 0.6 s.
    for (int i = 0; i < 30; ++i) runtime.frame(0.02);
    EXPECT_NEAR(source->time(), 0.6f, 0.03f);
    source->setPitch(0.0f);
    for (int i = 0; i < 10; ++i) runtime.frame(0.02);
    EXPECT_NEAR(source->time(), 0.6f, 0.03f) << "held where it was";
    source->setPitch(1.0f);
    // Another 0.6 s from the held 0.6 s would reach 1.2 s, past the end of the 1 s clip.
    for (int i = 0; i < 30; ++i) runtime.frame(0.02);
    EXPECT_FALSE(source->isPlaying()) << "the one-second clip ended";
}

// A run nobody listens to opens no device: its sources take every call and stay quiet.
TEST(AudioSystemSilent, OpensNoDeviceAndItsSourcesPlayNothing) {
    engine::AudioSystem::openSilent();
    engine::Runtime runtime;
    engine::GameObject& object = runtime.scenes().createScene("S").createObject("Speaker");
    auto& source = object.addComponent<engine::AudioSource>();
    source.clip = tone(440.0f, 1.0f);
    source.Play();
    source.PlayOneShot(tone(660.0f, 0.5f));
    for (int i = 0; i < 3; ++i) runtime.frame(0.02);
    EXPECT_TRUE(engine::AudioSystem::isOpen());
    // The system counts as open while its device does not, so code that needs real output has to
    // ask the device.
    EXPECT_FALSE(engine::AudioSystem::device().isOpen());
    EXPECT_FALSE(source.isPlaying());
    // Rendering must stay callable without an open device.
    EXPECT_LT(energy(engine::AudioSystem::device().renderSeconds(0.1f)), kSilence);
    engine::AudioSystem::close();
}
