// The game's mix measured in recorded levels: the autoplay player plays the same levels twice, once with
// only the music on and once with only the effects, so each can be measured alone over the same moments.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "content/SaveKeys.h"
#include "engine/audio/WavFile.h"
#include "engine/save/SaveStore.h"

namespace fs = std::filesystem;

namespace {

constexpr int kLevels = 5;

struct Recording {
    engine::WavData wav;
    float peak = 0.0f;
};

// The autoplay player's levels with only the music or only the effects switched on.
Recording record(const fs::path& dir, const std::string& name, bool music, bool effects) {
    const fs::path save = dir / (name + ".db"), wav = dir / (name + ".wav");
    {
        auto store = engine::SaveStore::open(save.string());
        store->SetInt(SaveKeys::Music, music ? 1 : 0);
        store->SetInt(SaveKeys::Sound, effects ? 1 : 0);
    }
    const ParsedOptions parsed = ParseCommandLine({"--headless", "--autoplay", std::to_string(kLevels),
                                                   "--save", save.string(), "--record-audio", wav.string()});
    std::ostringstream out, err;
    EXPECT_EQ(RunGame(parsed.options, out, err), kExitOk) << err.str();
    Recording r;
    auto read = engine::readWavFile(wav.string());
    EXPECT_TRUE(read) << wav;
    if (read) r.wav = std::move(*read);
    for (std::int16_t s : r.wav.samples) r.peak = std::max(r.peak, std::abs(s / 32768.0f));
    return r;
}

double blockRms(const engine::WavData& wav, int first, int frames) {
    double sum = 0.0;
    const int end = std::min(first + frames, wav.frameCount());
    for (int f = first; f < end; ++f)
        for (int c = 0; c < wav.channels; ++c) {
            const double v = wav.samples[static_cast<std::size_t>(f) * wav.channels + c] / 32768.0;
            sum += v * v;
        }
    return end > first ? std::sqrt(sum / ((end - first) * wav.channels)) : 0.0;
}

double dB(double rms) { return 20.0 * std::log10(std::max(rms, 1e-9)); }

} // namespace

// Music about 7 dB under the effects, measured over the moments the effects sound (a tool working, a
// chime, the payout), so that it is still heard while a tool works and the effects lead; nothing clips.
TEST(MixBalance, TheMusicSitsAboutSevenDecibelsUnderTheEffectsAndNothingClips) {
    const fs::path dir = fs::temp_directory_path() / ("smile-mix-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const Recording music = record(dir, "music", true, false);
    const Recording effects = record(dir, "effects", false, true);
    fs::remove_all(dir);
    ASSERT_GT(effects.wav.frameCount(), 0);
    ASSERT_EQ(music.wav.frameCount(), effects.wav.frameCount()) << "the two runs play the same moments";

    // Tenths of a second in which the effects are heard (above -40 dBFS).
    const int block = effects.wav.sampleRate / 10;
    double effectsSum = 0.0, musicSum = 0.0;
    int blocks = 0;
    for (int f = 0; f + block <= effects.wav.frameCount(); f += block) {
        const double e = blockRms(effects.wav, f, block);
        if (dB(e) < -40.0) continue;
        effectsSum += e * e;
        const double m = blockRms(music.wav, f, block);
        musicSum += m * m;
        ++blocks;
    }
    ASSERT_GT(blocks, 100);
    const double effectsDb = dB(std::sqrt(effectsSum / blocks)), musicDb = dB(std::sqrt(musicSum / blocks));
    const double musicAloneDb = dB(blockRms(music.wav, 0, music.wav.frameCount()));
    std::printf("mix of %d levels: effects %.1f dBFS RMS over %.1f s of effects, music %.1f dBFS RMS there "
                "(%.1f dB under; %.1f dBFS over the whole run); peaks: effects %.2f, music %.2f\n",
                kLevels, effectsDb, blocks / 10.0, musicDb, effectsDb - musicDb, musicAloneDb, effects.peak,
                music.peak);
    EXPECT_NEAR(effectsDb - musicDb, 7.0, 1.5);
    // Audible, not gone: the music is still there between and under the effects.
    EXPECT_GT(musicAloneDb, -40.0);
    // 16-bit full scale is 1.0; a peak that close would be a clipped sum of sounds. The device mixes
    // linearly and both runs play the same moments, so their sample-wise sum is the whole mix.
    float mixPeak = 0.0f;
    for (std::size_t i = 0; i < effects.wav.samples.size(); ++i)
        mixPeak = std::max(mixPeak, std::abs((effects.wav.samples[i] + music.wav.samples[i]) / 32768.0f));
    std::printf("whole mix peak %.2f\n", mixPeak);
    EXPECT_LT(effects.peak, 0.95f);
    EXPECT_LT(mixPeak, 0.95f);
}
