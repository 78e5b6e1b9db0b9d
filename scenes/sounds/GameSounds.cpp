// The table of the game's sounds: which recipe makes each effect index, at what level, looping or not.
#include "scenes/sounds/GameSounds.h"

#include "engine/core/Background.h"
#include "scenes/sounds/MusicSounds.h"
#include "scenes/sounds/RewardSounds.h"
#include "scenes/sounds/ToolSounds.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace sounds {

namespace {

struct Recipe {
    EffectDescription description;
    float peakDb; // noisy sounds sit lower: at the same peak they sound louder than tones
    Samples (*make)();
};

// Indexed by effect number; the comment says when the game plays it.
const std::array<Recipe, kEffectCount> kEffects = {{
    {{"scrub", true}, -9.0f, scrubLoop},                      // 0: scraper erasing dirt (pitch glides)
    {{"polisher hum", true}, -16.0f, polisherHumLoop},        // 1: with 0, the scraper's motor
    {{"pliers grip", false}, -6.0f, pliersGrip},              // 2: pliers close on the tooth to pull
    {{"task change", false}, -5.0f, taskChange},              // 3: next task; pliers reach the change point
    {{"bubble pop", false}, -8.0f, bubblePop},                // 4: spare, no moment of its own
    {{"pull creak", false}, -5.0f, pullCreak},                // 5: every 0.3 s while pulling
    {{"final pull strain", false}, -9.0f, finalPullStrain},   // 6: with 5 during the final push
    {{"grind", true}, -10.0f, grindLoop},                     // 7: tool contact (scraper once, grinder held)
    {{"filling", true}, -9.0f, fillingLoop},                  // 8: filling material flowing (pitch glides)
    {{"paint brush", true}, -10.0f, paintBrushLoop},          // 9: painting
    {{"brace snap", false}, -4.0f, braceSnap},                // 10: a brace fitted
    {{"drill whine", true}, -14.0f, drillWhineLoop},          // 11: grinder pressed
    {{"result reveal", false}, -5.0f, resultReveal},          // 12: level complete confetti; level failed
    {{"level complete", false}, -4.0f, levelCompleteFanfare}, // 13: level-complete panel opens
    {{"gem chime", false}, -6.0f, gemChime},                  // 14: the bling wand sets a jewel
    {{"tooth done", false}, -5.0f, toothDoneChime},           // 15: a tooth finished
    {{"payout", false}, -5.0f, payoutCoins},                  // 16: level-end payment
    {{"coin", false}, -7.0f, coinCollect},                    // 17: each flying coin
}};

constexpr float kFadeSeconds = 0.004f;
constexpr float kTailFadeSeconds = 0.02f;

// One-shots get short fades; loops are left whole, since their end must meet their start.
Samples finished(Samples samples, float peakDb, bool loops) {
    using namespace engine::synth;
    if (!loops) {
        removeDc(samples);
        fadeEdges(samples, kRate, kFadeSeconds, kTailFadeSeconds);
    }
    normalizePeak(samples, std::min(peakDb, kMaxPeakDb));
    return samples;
}

// The clip can make its samples again from the same recipe, so it need not keep them once uploaded.
std::shared_ptr<engine::AudioClip> finish(std::string name, std::function<Samples()> make, float peakDb,
                                          bool loops) {
    engine::AudioClip::Remake remake = [make = std::move(make), peakDb, loops] {
        return finished(make(), peakDb, loops);
    };
    Samples samples = remake();
    return std::make_shared<engine::AudioClip>(std::move(name), std::move(samples), kRate, std::move(remake));
}

const std::array<EffectDescription, kEffectCount> kDescriptions = [] {
    std::array<EffectDescription, kEffectCount> out{};
    for (int i = 0; i < kEffectCount; ++i) out[i] = kEffects[i].description;
    return out;
}();

} // namespace

const std::array<EffectDescription, kEffectCount>& effectDescriptions() { return kDescriptions; }

GameSounds buildGameSounds() {
    GameSounds sounds;
    // Every recipe is independent and deterministic: a few threads share them, the music (the longest) first.
    std::vector<std::function<void()>> jobs;
    jobs.push_back([&] { sounds.music = finish("music", musicLoop, -6.0f, true); });
    sounds.failedClips.resize(kFailedJingleCount);
    for (std::size_t n = 0; n < kFailedJingleCount; ++n)
        jobs.push_back([&sounds, n] {
            sounds.failedClips[n] = finish(
                "level failed " + std::to_string(n + 1), [n] { return failedJingle(n); }, -5.0f, false);
        });
    for (int i = 0; i < kEffectCount; ++i)
        jobs.push_back([&sounds, i] {
            const Recipe& recipe = kEffects[i];
            sounds.effects[i] = finish(std::string(recipe.description.name), recipe.make, recipe.peakDb,
                                       recipe.description.loops);
        });
    jobs.push_back([&] { sounds.click = finish("click", buttonClick, -6.0f, false); });
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t j = next++; j < jobs.size(); j = next++) jobs[j]();
    };
    const unsigned helpers = engine::WorkerThreads(4) - 1;
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < helpers; ++t) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();
    return sounds;
}

} // namespace sounds
