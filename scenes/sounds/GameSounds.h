// Every sound of the game, synthesised at start-up: the numbered effects, the click, the music and the
// level-failed tunes, as clips ready for audio sources.
#pragma once

#include "engine/audio/AudioClip.h"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

namespace sounds {

inline constexpr int kEffectCount = 18;

// What an effect index is for, and whether its source should loop.
struct EffectDescription {
    std::string_view name;
    bool loops;
};
const std::array<EffectDescription, kEffectCount>& effectDescriptions();

struct GameSounds {
    using Clip = std::shared_ptr<engine::AudioClip>;
    std::array<Clip, kEffectCount> effects; // by effect index
    Clip click;
    Clip music; // loops seamlessly
    std::vector<Clip> failedClips;
};

// Deterministic: the same sounds on every run. Loops end where they begin; every other clip fades in and
// out over a few milliseconds; every clip peaks at or below kMaxPeakDb.
GameSounds buildGameSounds();

inline constexpr float kMaxPeakDb = -3.0f;

} // namespace sounds
