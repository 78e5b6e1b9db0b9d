// The one "move towards" used everywhere: never overshoots, so a value moved towards 1 lands on exactly 1.
#pragma once

#include <cmath>

namespace engine {

inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

} // namespace engine
