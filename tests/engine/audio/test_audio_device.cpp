// The audio device: loopback rendering, recording the mix to a WAV file, and the fallback without sound.
#include "support/AudioTestSupport.h"

#include "engine/audio/AudioSourceCore.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include <unistd.h>

using engine::AudioDevice;
using engine::AudioSourceCore;
using namespace audio_test;

namespace {

// The process id keeps test processes that run at the same time from writing to each other's
// files.
std::string tempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() /
            ("smile_audio_" + std::to_string(::getpid()) + "_" + name))
        .string();
}

TEST(AudioDevice, LoopbackRendersTheRequestedFramesOfStereo) {
    AudioDevice device = AudioDevice::openLoopback();
    ASSERT_TRUE(device.isOpen());
    EXPECT_TRUE(device.isLoopback());
    // Sizes count samples, not frames: 256 stereo frames are 512 floats, and half a second at
    // 44100 Hz is 22050 frames.
    EXPECT_EQ(device.renderSamples(256).size(), 512u);
    EXPECT_EQ(device.renderSeconds(0.5f).size(), 2u * 22050u);
    EXPECT_TRUE(device.renderSamples(-5).empty());
    EXPECT_LT(energy(device.renderSamples(1024)), kSilence);
}

TEST(AudioDevice, LoopbackIsDeterministic) {
    auto run = [] {
        AudioDevice device = AudioDevice::openLoopback();
        AudioSourceCore source(device);
        source.setClip(tone(523.0f, 0.3f));
        source.Play();
        auto mix = device.renderSeconds(0.2f);
        // Copies the mix, since the device is gone once the lambda returns.
        return std::vector<float>(mix.begin(), mix.end());
    };
    EXPECT_EQ(run(), run());
}

TEST(AudioDevice, AdvanceMovesTheMixWithTheFrameClock) {
    AudioDevice device = AudioDevice::openLoopback();
    AudioSourceCore source(device);
    source.setClip(tone(440.0f, 1.0f));
    source.Play();
    for (int frame = 0; frame < 30; ++frame) device.advance(1.0f / 60.0f);
    EXPECT_NEAR(source.time(), 0.5f, 0.01f);
    // 70 frames of 1/60 s make about 1.17 s, so the one-second clip has ended.
    for (int frame = 0; frame < 40; ++frame) device.advance(1.0f / 60.0f);
    EXPECT_FALSE(source.isPlaying());
}

TEST(AudioDevice, RecordingHoldsThePlayedSoundAndNotTheMutedOne) {
    const std::string path = tempPath("recording.wav");
    {
        // The inner block ends the sources and then the device before the file is read.
        AudioDevice device = AudioDevice::openLoopback(path);
        AudioSourceCore played(device), muted(device);
        played.setClip(tone(440.0f, 0.2f));
        muted.setClip(tone(880.0f, 0.2f));
        muted.setMute(true);
        // Puts 0.1 s, or 4410 frames, of silence at the head of the recording, which the checks
        // below use as an offset.
        device.renderSeconds(0.1f); // silence first
        played.Play();
        muted.Play();
        device.renderSeconds(0.3f);
    }
    const auto wav = engine::readWavFile(path);
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->sampleRate, AudioDevice::kSampleRate);
    EXPECT_EQ(wav->channels, 2);
    // 0.1 s and 0.3 s at 44100 Hz, 17640 frames together; rendered silence is recorded too.
    EXPECT_EQ(wav->frameCount(), 4410 + 13230);

    std::vector<float> mix(wav->samples.size());
    std::transform(wav->samples.begin(), wav->samples.end(), mix.begin(), engine::pcm16ToFloat);
    const std::span<const float> all(mix);
    EXPECT_LT(energy(all.subspan(0, 2 * 4410)), kSilence);
    // The 0.2 s tone fills 8820 frames after the silence. Offsets are doubled because each frame
    // holds two samples.
    const auto sounding = all.subspan(2 * 4410, 2 * 8820);
    EXPECT_GT(amplitudeAt(sounding, 440.0f), 0.1f);
    EXPECT_LT(amplitudeAt(sounding, 880.0f), 0.001f);
    std::filesystem::remove(path);
}

TEST(AudioDevice, RecordingIsReadableBeforeTheDeviceCloses) {
    const std::string path = tempPath("live.wav");
    AudioDevice device = AudioDevice::openLoopback(path);
    device.renderSamples(1000);
    const auto wav = engine::readWavFile(path);
    ASSERT_TRUE(wav);
    // The frame count is already right while the device is still open.
    EXPECT_EQ(wav->frameCount(), 1000);
    device.close();
    std::filesystem::remove(path);
}

TEST(AudioDevice, UnopenableOutputFallsBackToLoopbackWithAnError) {
    engine::LogCapture log;
    AudioDevice device = AudioDevice::openDefault("no such sound card");
    EXPECT_TRUE(device.isLoopback());
    EXPECT_GE(log.errorCount(), 1);
    EXPECT_TRUE(log.contains("loopback"));
    AudioSourceCore source(device);
    source.setClip(tone(440.0f, 0.2f));
    source.Play();
    // The fallback is a working device, not a closed one: a source on it is heard.
    EXPECT_GT(energy(device.renderSeconds(0.1f)), 0.1f);
}

TEST(AudioDevice, ClosedDeviceRendersSilenceAndIgnoresEverything) {
    // A default-constructed device is closed. Rendering still returns a buffer of the full size,
    // filled with silence, so callers get the length they asked for.
    AudioDevice device;
    EXPECT_FALSE(device.isOpen());
    EXPECT_EQ(device.renderSamples(64).size(), 128u);
    EXPECT_LT(energy(device.renderSamples(64)), kSilence);
    device.advance(1.0f);
    device.setMasterGain(0.5f);
    AudioSourceCore source(device);
    source.setClip(tone(440.0f, 0.2f));
    source.Play();
    // Play on a closed device does not even mark the source as playing.
    EXPECT_FALSE(source.isPlaying());
}

TEST(AudioDevice, MasterGainScalesTheWholeMix) {
    AudioDevice device = AudioDevice::openLoopback();
    AudioSourceCore source(device);
    source.setClip(tone(440.0f, 1.0f));
    source.Play();
    const float full = energy(device.renderSeconds(0.1f));
    device.setMasterGain(0.25f);
    // Rendered and thrown away, so the change from the old gain to the new one stays out of the
    // measurement.
    device.renderSeconds(0.01f);
    // The measured energy follows the gain in proportion, a quarter for a quarter, and not its
    // square.
    EXPECT_NEAR(energy(device.renderSeconds(0.1f)), 0.25f * full, 0.02f * full);
}

} // namespace
