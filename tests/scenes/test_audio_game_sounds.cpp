// The synthesised game sounds: present, within level limits, click-free, seamless where they loop, distinct.
#include "support/AudioTestSupport.h"

#include "engine/audio/AudioSourceCore.h"
#include "engine/audio/Synth.h"
#include "scenes/sounds/GameSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using Clip = sounds::GameSounds::Clip;

// The loops flag decides which rules a clip must meet: a loop is checked at its seam, a single
// sound at its faded end. The label names the clip in failure messages.
struct NamedClip {
    std::string label;
    Clip clip;
    bool loops;
};

class GameSoundSet : public ::testing::Test {
  protected:
    // Synthesis runs once for the whole suite and the tests share the result, so a test must leave
    // the clips usable for the next one.
    static void SetUpTestSuite() { built = new sounds::GameSounds(sounds::buildGameSounds()); }
    static void TearDownTestSuite() {
        delete built;
        built = nullptr;
    }

    // An effect's clip and its description are matched by index, so both arrays must keep the same
    // order. The failed clips are counted at run time because their number is not fixed here.
    static std::vector<NamedClip> everyClip() {
        std::vector<NamedClip> all;
        const auto& descriptions = sounds::effectDescriptions();
        for (int i = 0; i < sounds::kEffectCount; ++i)
            all.push_back({"effect " + std::to_string(i), built->effects[i], descriptions[i].loops});
        all.push_back({"click", built->click, false});
        all.push_back({"music", built->music, true});
        for (std::size_t i = 0; i < built->failedClips.size(); ++i)
            all.push_back({"failed " + std::to_string(i), built->failedClips[i], false});
        return all;
    }

    static sounds::GameSounds* built;
};

sounds::GameSounds* GameSoundSet::built = nullptr;

// A coarse fingerprint: share of energy per octave band, and how the level moves over the clip's length.
std::vector<float> fingerprint(const engine::AudioClip& clip) {
    const auto samples = clip.samples();
    std::vector<float> bands;
    float total = 0.0f;
    // Doubling from 125 to 8000 gives seven bands. With eight level segments and one length entry,
    // each fingerprint has 16 values.
    for (float centre = 125.0f; centre <= 8000.0f; centre *= 2.0f) {
        // A new filter for each band starts from rest, so no ringing from the previous band leaks
        // into this one's energy.
        engine::synth::StateVariableFilter filter;
        filter.set(centre, 1.4f, clip.sampleRate());
        double sum = 0.0;
        for (float s : samples) {
            const float b = filter.process(s).band;
            sum += static_cast<double>(b) * b;
        }
        bands.push_back(static_cast<float>(sum));
        total += static_cast<float>(sum);
    }
    // Dividing by the total turns energies into shares, so the same sound at another volume gets
    // the same bands. The floor prevents a division by zero for a silent clip.
    for (float& b : bands) b /= std::max(total, 1e-12f);
    constexpr int kSegments = 8;
    // Whole-number division leaves up to seven samples at the end unused: 1003 samples give
    // segments of 125 and drop 3.
    const std::size_t segment = samples.size() / kSegments;
    std::vector<float> levels;
    for (int s = 0; s < kSegments; ++s)
        levels.push_back(engine::synth::rms(samples.subspan(s * segment, segment)));
    const float loudest = *std::max_element(levels.begin(), levels.end());
    // Levels are relative to the clip's loudest segment, so they show the shape over time and not
    // the volume. The half keeps each entry at or below 0.5, so that shape does not swamp the band
    // shares.
    for (float level : levels) bands.push_back(0.5f * level / std::max(loudest, 1e-9f));
    // A logarithm makes length ratios count, not seconds. A clip twice as long as another is 0.5
    // away by this entry alone, already past the 0.3 the comparison asks for.
    bands.push_back(0.5f * std::log2(clip.length()));
    return bands;
}

// Sums the absolute differences over the length of the first list, so the second must be at least
// as long. Fingerprints all have the same size.
float distance(const std::vector<float>& a, const std::vector<float>& b) {
    float sum = 0.0f;
    for (std::size_t i = 0; i < a.size(); ++i) sum += std::abs(a[i] - b[i]);
    return sum;
}

TEST_F(GameSoundSet, EverySoundIsPresentAudibleAndWithinThePeakLimit) {
    // The small allowance absorbs float rounding for a clip scaled exactly to the limit.
    const float limit = engine::synth::dbToGain(sounds::kMaxPeakDb) + 1e-6f;
    const auto all = everyClip();
    // Eighteen effects, the click and the music make 20 clips besides the failed ones. Adding an
    // effect means changing this number.
    EXPECT_EQ(all.size(), 18u + 2u + built->failedClips.size());
    EXPECT_GE(built->failedClips.size(), 2u) << "a random pick needs a choice";
    for (const NamedClip& c : all) {
        SCOPED_TRACE(c.label);
        // This has to stop the test, because the lines below dereference the clip.
        ASSERT_TRUE(c.clip);
        EXPECT_FALSE(c.clip->name().empty());
        EXPECT_EQ(c.clip->sampleRate(), engine::AudioDevice::kSampleRate);
        EXPECT_GT(c.clip->length(), 0.04f);
        const float peak = engine::synth::peak(c.clip->samples());
        EXPECT_LE(peak, limit);
        EXPECT_GT(peak, engine::synth::dbToGain(-20.0f)) << "too quiet to hear at normal volume";
        // The average level is checked besides the peak, since one lone spike in near silence
        // would pass the peak test.
        EXPECT_GT(engine::synth::rms(c.clip->samples()), engine::synth::dbToGain(-40.0f));
    }
}

TEST_F(GameSoundSet, SoundsStartAndEndWithoutAClick) {
    for (const NamedClip& c : everyClip()) {
        SCOPED_TRACE(c.label);
        const auto s = c.clip->samples();
        // A start near zero is asked of loops too, because the first pass begins from silence.
        // Only the end check is left to clips that play once.
        EXPECT_LT(std::abs(s.front()), 0.01f);
        if (!c.loops) {
            EXPECT_LT(std::abs(s.back()), 0.01f);
            // The fade takes the last few milliseconds down smoothly, not in one step.
            EXPECT_LT(engine::synth::peak(s.last(10)), 0.05f);
        }
    }
}

// A loop's last sample leads into its first no more abruptly than its ordinary sample steps do.
TEST_F(GameSoundSet, LoopsJoinWithoutAJump) {
    // Counted so that the test cannot pass by finding no loop to check.
    int loops = 0;
    for (const NamedClip& c : everyClip()) {
        if (!c.loops) continue;
        ++loops;
        SCOPED_TRACE(c.label);
        const auto s = c.clip->samples();
        std::vector<float> steps;
        for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
        // Puts the 99th percentile step in its sorted place without sorting everything. With 1000
        // steps that is index 990. Using it instead of the largest step keeps a few abrupt ones
        // from loosening the limit for the seam.
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
        const float ordinaryStep = steps[steps.size() * 99 / 100];
        EXPECT_LE(std::abs(s.front() - s.back()), ordinaryStep);
    }
    EXPECT_GE(loops, 7); // the music and the tools' continuous sounds
    EXPECT_GE(built->music->length(), 4.0f);
}

TEST_F(GameSoundSet, SoundsAreRecognisablyDifferent) {
    const auto all = everyClip();
    std::vector<std::vector<float>> prints;
    // Each clip is filtered once here and then compared by index with all the later ones, so
    // prints must stay in the order of the clip list.
    for (const NamedClip& c : all) prints.push_back(fingerprint(*c.clip));
    for (std::size_t a = 0; a < all.size(); ++a)
        for (std::size_t b = a + 1; b < all.size(); ++b)
            EXPECT_GT(distance(prints[a], prints[b]), 0.3f) << all[a].label << " vs " << all[b].label;
}

TEST_F(GameSoundSet, EffectNamesAreUniqueAndLoopingMatchesTheirUse) {
    // The numbers in the lists below are positions in this array, so reordering the effects means
    // renumbering them.
    const auto& d = sounds::effectDescriptions();
    for (int i = 0; i < sounds::kEffectCount; ++i)
        for (int j = i + 1; j < sounds::kEffectCount; ++j) EXPECT_NE(d[i].name, d[j].name);
    // Sounds that are started and later stopped or pitch-ramped run continuously.
    for (int i : {0, 1, 7, 8, 9, 11}) EXPECT_TRUE(d[i].loops) << i;
    // Sounds played once over must end by themselves.
    for (int i : {2, 3, 5, 6, 10, 12, 13, 15, 16, 17}) EXPECT_FALSE(d[i].loops) << i;
}

TEST_F(GameSoundSet, EverySoundPlaysThroughASource) {
    // One loopback device serves all clips, which is why each source is stopped before the next
    // one starts: leftover sound would count towards the next clip's energy.
    engine::AudioDevice device = engine::AudioDevice::openLoopback();
    for (const NamedClip& c : everyClip()) {
        SCOPED_TRACE(c.label);
        engine::AudioSourceCore source(device);
        source.setClip(c.clip);
        source.Play();
        // At most half a second is rendered, so the long music does not slow the test down.
        EXPECT_GT(audio_test::energy(device.renderSeconds(std::min(c.clip->length(), 0.5f))), 1e-3f);
        source.Stop();
    }
}

// The game lets a clip's samples go once uploaded; the next device gets exactly the same ones made again.
TEST_F(GameSoundSet, SamplesLetGoAreMadeAgainTheSame) {
    // Two devices are needed: the first takes the upload after which the samples go, and the
    // second has not seen the clip, so it needs them made again.
    engine::AudioDevice first = engine::AudioDevice::openLoopback();
    engine::AudioDevice second = engine::AudioDevice::openLoopback();
    for (const NamedClip& c : everyClip()) {
        SCOPED_TRACE(c.label);
        // A real copy, because the view returned by samples() does not survive their release.
        const std::vector<float> made(c.clip->samples().begin(), c.clip->samples().end());
        // The switch belongs to the class and not to one clip, so it is on just for the first
        // device's play and off again before the second's. Left on, it would also release the
        // samples that are to be compared.
        engine::AudioClip::releaseAfterUpload(true);
        {
            engine::AudioSourceCore source(first);
            source.setClip(c.clip);
            source.Play();
        }
        engine::AudioClip::releaseAfterUpload(false);
        EXPECT_FALSE(c.clip->holdsSamples());
        engine::AudioSourceCore source(second);
        source.setClip(c.clip);
        source.Play();
        ASSERT_TRUE(c.clip->holdsSamples());
        const auto again = c.clip->samples();
        // With both end iterators given, a different length fails as well as a different value.
        EXPECT_TRUE(std::equal(made.begin(), made.end(), again.begin(), again.end()));
    }
}

// Guards against state carried from one build to the next, such as a noise generator that goes on
// where it stopped. Samples remade after a release could not match otherwise.
TEST(GameSounds, BuildingTwiceGivesTheSameSamples) {
    const auto first = sounds::buildGameSounds();
    const auto second = sounds::buildGameSounds();
    for (int i = 0; i < sounds::kEffectCount; ++i) {
        const auto a = first.effects[i]->samples(), b = second.effects[i]->samples();
        EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin(), b.end())) << i;
    }
    const auto a = first.music->samples(), b = second.music->samples();
    EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin(), b.end()));
}

} // namespace
