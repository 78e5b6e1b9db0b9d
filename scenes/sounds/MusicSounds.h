// The background music loop and the short tunes that go with a failed level.
#pragma once

#include "scenes/sounds/SoundSynth.h"

#include <cstddef>

namespace sounds {

// Eight seconds (four bars at 120 beats a minute, C–Am–F–G) that repeat without a seam.
Samples musicLoop();
// A few gentle "never mind" tunes; the level-failed panel picks one at random.
inline constexpr std::size_t kFailedJingleCount = 3;
// Tune n, below kFailedJingleCount.
Samples failedJingle(std::size_t n);

} // namespace sounds
