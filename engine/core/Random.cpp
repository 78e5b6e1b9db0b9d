/*
 * Expands a seed into two state words, which each draw then advances; bounded integers and floats
 * are both derived from that one stream, so the order of calls decides the results.
 */
#include "engine/core/Random.h"

namespace engine {

namespace {
std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
} // namespace

void Random::reseed(std::uint64_t seed) {
    state_[0] = splitmix(seed);
    state_[1] = splitmix(seed);
}

// xorshift128+
std::uint64_t Random::next() {
    std::uint64_t s1 = state_[0];
    const std::uint64_t s0 = state_[1];
    state_[0] = s0;
    s1 ^= s1 << 23;
    state_[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
    return state_[1] + s0;
}

int Random::below(int bound) {
    if (bound <= 0) return 0;
    // Rejection keeps the draw unbiased for every bound.
    const std::uint64_t range = static_cast<std::uint64_t>(bound);
    // Largest usable multiple of range. For 10, the top six 64-bit values are redrawn.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % range;
    std::uint64_t r;
    do {
        r = next();
    } while (r >= limit);
    return static_cast<int>(r % range);
}

// Keeps the top 24 bits, which a float holds exactly; the maximum is 16777215/16777216, below 1.
float Random::unit() { return static_cast<float>(next() >> 40) * (1.0f / 16777216.0f); }

Random& Random::global() {
    static Random random(0);
    return random;
}

} // namespace engine
