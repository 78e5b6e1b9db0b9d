// Playback through the loopback device: what a source makes audible, and what it keeps silent.
#include "support/AudioTestSupport.h"

#include "engine/audio/AudioSourceCore.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::AudioDevice;
using engine::AudioSourceCore;
using namespace audio_test;

namespace {

// Drives playback cores against a loopback device whose output is rendered on request, so time
// passes for a sound only when a test renders. Each test sets up a source, renders a stretch, then
// checks the loudness or the strength of one frequency along with the reported position. Rendering
// moves every source on the device at once, so a source left playing would add to later
// measurements. The fixture owns the device and a one-second clip, and both outlive the sources
// that tests create as locals.
class AudioSource : public ::testing::Test {
  protected:
    AudioDevice device = AudioDevice::openLoopback();
    std::shared_ptr<engine::AudioClip> clip = tone(440.0f, 1.0f);

    // Measuring also consumes time: the call moves playback on by the given seconds. The result
    // grows in step with amplitude, so half the volume gives half the value.
    float renderEnergy(float seconds) { return energy(device.renderSeconds(seconds)); }
};

TEST_F(AudioSource, PlayedClipIsAudibleAndStopSilencesIt) {
    ASSERT_TRUE(device.isLoopback());
    AudioSourceCore source(device);
    source.setClip(clip);
    EXPECT_LT(renderEnergy(0.05f), kSilence) << "nothing plays before Play";

    source.Play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_GT(renderEnergy(0.1f), 0.1f);
    // Only the 0.1 s rendered since Play counts; the 0.05 s rendered before it does not.
    EXPECT_NEAR(source.time(), 0.1f, 0.01f);

    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_LT(renderEnergy(0.1f), kSilence);
    // Stop rewinds as well as silences, hence the exact zero.
    EXPECT_EQ(source.time(), 0.0f);
}

TEST_F(AudioSource, ClipEndsOnItsOwnUnlessLooping) {
    AudioSourceCore once(device), looped(device);
    auto shortClip = tone(440.0f, 0.2f);
    once.setClip(shortClip);
    looped.setClip(shortClip);
    looped.setLoop(true);
    once.Play();
    looped.Play();
    // For a 0.2 s clip this is two and a half passes: one source runs out, the other is midway
    // through its third.
    device.renderSeconds(0.5f);
    EXPECT_FALSE(once.isPlaying());
    EXPECT_TRUE(looped.isPlaying());
    // The position wraps with each pass, so it stays below the clip length instead of growing to
    // 0.5 s.
    EXPECT_LT(looped.time(), 0.2f);
    looped.Stop();
    EXPECT_LT(renderEnergy(0.05f), kSilence);
}

TEST_F(AudioSource, PlayRestartsFromTheStart) {
    AudioSourceCore source(device);
    source.setClip(clip);
    source.Play();
    device.renderSeconds(0.3f);
    // Play without a Stop in between rewinds from 0.3 s, so the next 0.1 s ends at 0.1 s and not
    // at 0.4 s.
    source.Play();
    EXPECT_LT(source.time(), 0.01f);
    device.renderSeconds(0.1f);
    EXPECT_NEAR(source.time(), 0.1f, 0.01f);
}

// Muted and disabled sources both stay silent; a muted one keeps time, a disabled one does not play at all.
TEST_F(AudioSource, MutedOrDisabledSourcesAreSilent) {
    struct Case {
        const char* name;
        bool mute;
        bool enabled;
        bool expectPlaying;
    };
    for (const Case& c : {Case{"muted", true, true, true}, Case{"disabled", false, false, false}}) {
        SCOPED_TRACE(c.name);
        AudioSourceCore source(device);
        source.setClip(clip);
        source.setMute(c.mute);
        source.setEnabled(c.enabled);
        source.Play();
        // One-shots take a separate path from the main sound, so mute and disable have to cover
        // both.
        source.PlayOneShot(clip);
        EXPECT_LT(renderEnergy(0.1f), kSilence);
        EXPECT_EQ(source.isPlaying(), c.expectPlaying);
    }
}

TEST_F(AudioSource, DisablingStopsWhatIsPlaying) {
    AudioSourceCore source(device);
    source.setClip(clip);
    source.Play();
    source.PlayOneShot(clip);
    device.renderSeconds(0.05f);
    source.setEnabled(false);
    EXPECT_FALSE(source.isPlaying());
    // Disabling ends the one-shots rather than pausing them, so none is left to come back when the
    // source is enabled again.
    EXPECT_EQ(source.oneShotsPlaying(), 0);
    EXPECT_LT(renderEnergy(0.1f), kSilence);
}

TEST_F(AudioSource, UnmutingAPlayingSourceMakesItAudible) {
    AudioSourceCore source(device);
    source.setClip(clip);
    source.setMute(true);
    source.Play();
    device.renderSeconds(0.1f);
    source.setMute(false);
    device.renderSeconds(0.01f); // gain changes are ramped over a few samples
    EXPECT_GT(renderEnergy(0.1f), 0.1f);
    // The muted stretch counts too: 0.1 s muted, 0.01 s of ramp and 0.1 s audible make 0.21 s.
    EXPECT_NEAR(source.time(), 0.21f, 0.01f);
}

// Volume is clamped to [0, 1]: above 1 sounds as loud as 1, below 0 (and NaN) as 0.
TEST_F(AudioSource, VolumeIsClampedToUnitRange) {
    AudioSourceCore reference(device);
    reference.setClip(clip);
    reference.Play();
    const float full = renderEnergy(0.1f);
    reference.Stop();
    // Puts a short gap after the stopped reference, so no tail of it is counted in the first
    // case's measurement.
    device.renderSeconds(0.01f);

    struct Case {
        float volume;
        float stored;
        float energyRatio;
    };
    // NaN needs its own case because every ordered comparison with it is false, so a plain clamp
    // can let it through.
    for (const Case& c : {Case{0.5f, 0.5f, 0.5f}, Case{1.0f, 1.0f, 1.0f}, Case{4.0f, 1.0f, 1.0f},
                          Case{-2.0f, 0.0f, 0.0f}, Case{std::nanf(""), 0.0f, 0.0f}}) {
        SCOPED_TRACE(c.volume);
        AudioSourceCore source(device);
        source.setClip(clip);
        source.setVolume(c.volume);
        EXPECT_EQ(source.volume(), c.stored);
        source.Play();
        EXPECT_NEAR(renderEnergy(0.1f), full * c.energyRatio, full * 0.02f);
        source.Stop();
        device.renderSeconds(0.01f);
    }
}

TEST_F(AudioSource, VolumeChangeReachesPlayingOneShots) {
    AudioSourceCore source(device);
    source.PlayOneShot(clip);
    EXPECT_GT(renderEnergy(0.05f), 0.1f);
    source.setVolume(0.0f);
    device.renderSeconds(0.01f);
    EXPECT_LT(renderEnergy(0.05f), kSilence);
    // Volume 0 silences a one-shot without ending it, so it still occupies its place.
    EXPECT_EQ(source.oneShotsPlaying(), 1);
}

// Pitch 0 holds the sound: silent, position frozen; raising the pitch resumes from the same place.
TEST_F(AudioSource, PitchZeroHoldsAndRaisingItResumes) {
    AudioSourceCore source(device);
    source.setClip(clip);
    source.Play();
    device.renderSeconds(0.2f);

    source.setPitch(0.0f);
    EXPECT_EQ(source.pitch(), 0.0f);
    // Read after the pitch change and before more rendering, so any later movement shows up
    // against it.
    const float heldAt = source.time();
    EXPECT_LT(renderEnergy(0.3f), kSilence);
    EXPECT_FLOAT_EQ(source.time(), heldAt);
    EXPECT_TRUE(source.isPlaying()) << "held, not stopped";

    source.setPitch(1.0f);
    EXPECT_GT(renderEnergy(0.1f), 0.1f);
    EXPECT_NEAR(source.time(), heldAt + 0.1f, 0.01f);
}

TEST_F(AudioSource, PitchZeroRampThroughSmallStepsNeverCrawls) {
    // The lerp to 0 passes small positive pitches and lands on exactly 0; it must hold there for good.
    AudioSourceCore source(device);
    source.setClip(clip);
    source.Play();
    device.renderSeconds(0.1f);
    // Nothing is rendered between the steps, so the position stays where the first 0.1 s left it.
    // The last step shows that a negative pitch holds just as 0 does.
    for (float p : {0.5f, 0.1f, 0.001f, 0.0f, -1.0f}) source.setPitch(p);
    const float heldAt = source.time();
    device.renderSeconds(2.0f); // long enough for a 1/4096-speed crawl to finish a short clip
    // Even a 1/4096-speed crawl would move the position by about 0.0005 s in 2 s, far more than
    // this comparison tolerates.
    EXPECT_FLOAT_EQ(source.time(), heldAt);
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSource, PlayAtPitchZeroWaitsAtTheStart) {
    AudioSourceCore source(device);
    source.setClip(clip);
    source.setPitch(0.0f);
    source.Play();
    // A source waiting at pitch 0 counts as playing, so callers cannot take isPlaying to mean
    // audible.
    EXPECT_TRUE(source.isPlaying());
    EXPECT_LT(renderEnergy(0.2f), kSilence);
    EXPECT_EQ(source.time(), 0.0f);
    source.setPitch(1.0f);
    EXPECT_GT(renderEnergy(0.1f), 0.1f);
    EXPECT_NEAR(source.time(), 0.1f, 0.01f);
}

TEST_F(AudioSource, PitchHoldsOneShotsToo) {
    AudioSourceCore source(device);
    source.PlayOneShot(clip);
    device.renderSeconds(0.1f);
    source.setPitch(0.0f);
    // Twice the clip's length, so a one-shot that was still advancing unheard would have ended and
    // dropped out of the count.
    EXPECT_LT(renderEnergy(2.0f), kSilence);
    EXPECT_EQ(source.oneShotsPlaying(), 1);
    source.setPitch(1.0f);
    EXPECT_GT(renderEnergy(0.1f), 0.1f);
}

TEST_F(AudioSource, ClipThatEndedIsNotRestartedByAPitchHold) {
    AudioSourceCore source(device);
    source.setClip(tone(440.0f, 0.1f));
    source.Play();
    device.renderSeconds(0.3f);
    // Leaving a hold may resume only what the hold itself paused. The 0.1 s clip ended long
    // before, so going to 0 and back must not start it again.
    source.setPitch(0.0f);
    source.setPitch(1.0f);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_LT(renderEnergy(0.1f), kSilence);
}

TEST_F(AudioSource, HigherPitchPlaysFaster) {
    AudioSourceCore source(device);
    source.setClip(clip);
    source.setPitch(2.0f);
    source.Play();
    const auto mix = device.renderSeconds(0.2f);
    // Doubling the pitch doubles the frequency as well as the speed, which moves the 440 Hz tone
    // to 880 Hz.
    EXPECT_GT(amplitudeAt(mix, 880.0f), 10.0f * amplitudeAt(mix, 440.0f));
    // Position is measured in clip seconds, not output seconds: 0.2 s rendered at pitch 2 gives
    // 0.4 s.
    EXPECT_NEAR(source.time(), 0.4f, 0.02f);
}

// One-shots overlap each other and the main sound; beyond the pool the oldest one-shot is cut off.
TEST_F(AudioSource, OneShotsOverlapAndTheOldestIsEvictedBeyondThePool) {
    // The second argument sizes the one-shot pool, so the third one-shot below has to displace
    // another.
    AudioSourceCore source(device, 2);
    auto low = tone(300.0f, 1.0f), mid = tone(500.0f, 1.0f), high = tone(700.0f, 1.0f);

    source.PlayOneShot(low);
    // Staggers the two starts, which leaves no doubt about which one-shot is the oldest.
    device.renderSeconds(0.05f);
    source.PlayOneShot(mid);
    auto mix = device.renderSeconds(0.1f);
    EXPECT_EQ(source.oneShotsPlaying(), 2);
    EXPECT_GT(amplitudeAt(mix, 300.0f), 0.1f);
    EXPECT_GT(amplitudeAt(mix, 500.0f), 0.1f);

    source.PlayOneShot(high);
    mix = device.renderSeconds(0.1f);
    EXPECT_EQ(source.oneShotsPlaying(), 2);
    EXPECT_LT(amplitudeAt(mix, 300.0f), 0.01f) << "the oldest one-shot gave way";
    EXPECT_GT(amplitudeAt(mix, 500.0f), 0.1f);
    EXPECT_GT(amplitudeAt(mix, 700.0f), 0.1f);
}

TEST_F(AudioSource, RepeatedOneShotsOfOneClipAddUpInsteadOfRestarting) {
    AudioSourceCore single(device);
    single.PlayOneShot(clip);
    const float one = renderEnergy(0.1f);
    // Stop has to end one-shots as well, or this one would sound on and spoil the doubled level
    // expected below.
    single.Stop();

    AudioSourceCore source(device);
    source.PlayOneShot(clip);
    source.PlayOneShot(clip); // same start: in phase, twice the amplitude
    EXPECT_EQ(source.oneShotsPlaying(), 2);
    EXPECT_NEAR(renderEnergy(0.1f), 2.0f * one, 0.05f * one);
}

TEST_F(AudioSource, OneShotPlaysOverTheMainSoundAndDoesNotRestartIt) {
    AudioSourceCore source(device);
    source.setClip(tone(300.0f, 1.0f));
    source.Play();
    device.renderSeconds(0.2f);
    // The second argument scales this one-shot alone: the 700 Hz tone comes out at half the
    // strength of the 300 Hz main sound.
    source.PlayOneShot(tone(700.0f, 1.0f), 0.5f);
    const auto mix = device.renderSeconds(0.1f);
    EXPECT_NEAR(source.time(), 0.3f, 0.01f);
    EXPECT_GT(amplitudeAt(mix, 300.0f), 0.1f);
    EXPECT_NEAR(amplitudeAt(mix, 700.0f), 0.5f * amplitudeAt(mix, 300.0f), 0.02f);
    EXPECT_FALSE(source.clip() == nullptr);
}

TEST_F(AudioSource, NothingToPlayIsQuietlyIgnored) {
    AudioSourceCore source(device);
    source.Play(); // no clip
    source.PlayOneShot(nullptr);
    // A clip object with no frames is treated like no clip at all and must not take up a one-shot
    // place.
    source.PlayOneShot(std::make_shared<engine::AudioClip>("empty", std::vector<float>{}, 44100));
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.oneShotsPlaying(), 0);
    EXPECT_LT(renderEnergy(0.05f), kSilence);
}

// The device may go first: sources and clips then do nothing, and their destruction is harmless.
TEST_F(AudioSource, SourceOutlivingItsDeviceIsHarmless) {
    // Held by pointer so that the test can destroy the source after the device is closed, the
    // reverse of the usual order.
    auto source = std::make_unique<AudioSourceCore>(device);
    source->setClip(clip);
    source->Play();
    device.renderSeconds(0.05f);
    device.close();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    // From here on each call runs against a closed device and must return without effect or crash.
    source->Play();
    source->PlayOneShot(clip);
    source->setPitch(0.0f);
    source->setVolume(0.3f);
    source->Stop();
    source.reset();
    clip.reset();
}

TEST_F(AudioSource, ClipDroppedByItsOwnerPlaysOnWhileASourceUsesIt) {
    AudioSourceCore source(device);
    // The caller's only reference ends with this statement, so the source has to keep the clip
    // alive while it sounds.
    source.PlayOneShot(tone(440.0f, 1.0f));
    EXPECT_GT(renderEnergy(0.1f), 0.1f);
}

TEST_F(AudioSource, OneClipPlaysOnTwoDevices) {
    // Declared before the source that uses it, so that source is destroyed first.
    AudioDevice other = AudioDevice::openLoopback();
    AudioSourceCore here(device), there(other);
    here.setClip(clip);
    there.setClip(clip);
    here.Play();
    there.Play();
    EXPECT_GT(renderEnergy(0.1f), 0.1f);
    EXPECT_GT(energy(other.renderSeconds(0.1f)), 0.1f);
}

// A clip that lets its samples go after the upload sounds the same on the next device, made again.
TEST_F(AudioSource, ReleasedSamplesAreMadeAgainForTheNextDevice) {
    const auto samples = [] {
        const auto made = tone(330.0f, 0.5f);
        return std::vector<float>(made->samples().begin(), made->samples().end());
    };
    // Captured by reference in the clip's callback, so it has to be declared before the clip and
    // outlive it.
    int remade = 0;
    // Given no way to make its samples again, this clip must keep them even while releasing is
    // switched on.
    const auto kept = std::make_shared<engine::AudioClip>("kept", samples(), AudioDevice::kSampleRate);
    const auto released =
        std::make_shared<engine::AudioClip>("released", samples(), AudioDevice::kSampleRate, [&] {
            ++remade;
            return samples();
        });
    const auto mixOf = [](const std::shared_ptr<engine::AudioClip>& played) {
        // A new device for every call forces the clip to be uploaded again instead of reusing an
        // earlier upload.
        AudioDevice fresh = AudioDevice::openLoopback();
        AudioSourceCore source(fresh);
        source.setClip(played);
        source.Play();
        // Longer than the 0.5 s clip, so the comparison also covers how the sound ends.
        const auto mix = fresh.renderSeconds(0.6f);
        return std::vector<float>(mix.begin(), mix.end());
    };
    const auto reference = mixOf(kept);

    // This switch is shared by all clips, so it is turned off again below to keep later tests
    // unaffected. The checks in between are EXPECTs, which carry on after a failure and still
    // reach that line.
    engine::AudioClip::releaseAfterUpload(true);
    const auto first = mixOf(released);
    EXPECT_FALSE(released->holdsSamples());
    EXPECT_TRUE(kept->holdsSamples()) << "a clip that cannot make its samples again keeps them";
    // The length stays known after the samples are gone, without making them again.
    EXPECT_EQ(released->frameCount(), static_cast<int>(samples().size()));
    const auto second = mixOf(released);
    engine::AudioClip::releaseAfterUpload(false);

    // The first upload used the samples passed in at construction; only the second device needed
    // the callback.
    EXPECT_EQ(remade, 1);
    EXPECT_FALSE(released->holdsSamples());
    // Compared sample for sample with no tolerance, since remade samples must equal the originals
    // exactly.
    EXPECT_EQ(first, reference);
    EXPECT_EQ(second, reference);
}

} // namespace
