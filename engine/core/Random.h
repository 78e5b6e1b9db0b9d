// A seedable random source with the same sequence on every platform (the standard distributions differ).
#pragma once

#include <cstdint>

namespace engine {

class Random {
  public:
    explicit Random(std::uint64_t seed = 0) { reseed(seed); }

    void reseed(std::uint64_t seed);
    // Uniform integer in [0, bound); 0 when bound <= 0.
    int below(int bound);
    // Uniform float in [0, 1).
    float unit();
    std::uint64_t next();

    // The process-wide source that gameplay uses; the executable seeds it from --seed.
    static Random& global();

  private:
    std::uint64_t state_[2] = {};
};

} // namespace engine
