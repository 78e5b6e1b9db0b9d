// The easing formulas of the conventional tween library, with the overshoot 1.70158.
#include "engine/tween/Easing.h"

#include <algorithm>

namespace engine {

// Maps linear progress to eased progress with no stored state, clamping the input first. OutCubic,
// OutBack and the second half of InOutBack shift t to a u that is 0 at the end, so the result
// there is exactly 1. A type without a case falls back to linear.
float Ease(EaseType type, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    constexpr float s = kBackOvershoot;
    switch (type) {
    case EaseType::Linear: return t;
    case EaseType::InQuad: return t * t;
    case EaseType::OutQuad: return -t * (t - 2.0f);
    case EaseType::InOutQuad: return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
    case EaseType::OutCubic: {
        float u = t - 1.0f;
        return u * u * u + 1.0f;
    }
    case EaseType::OutBack: {
        float u = t - 1.0f;
        return u * u * ((s + 1.0f) * u + s) + 1.0f;
    }
    case EaseType::InOutBack: {
        constexpr float s2 = s * 1.525f;
        float u = 2.0f * t;
        // u runs from 0 to 2, and the two halves meet at 0.5 when u is 1.
        if (u < 1.0f) return 0.5f * (u * u * ((s2 + 1.0f) * u - s2));
        u -= 2.0f;
        return 0.5f * (u * u * ((s2 + 1.0f) * u + s2) + 2.0f);
    }
    }
    return t;
}

} // namespace engine
