// Easing curves for tweens: pure functions of the progress t in [0, 1].
#pragma once

namespace engine {

enum class EaseType {
    Linear,
    InQuad,
    OutQuad, // the default of value tweens
    InOutQuad,
    OutCubic,
    OutBack,   // overshoots to 1.100 before settling
    InOutBack, // dips to -0.100 at the start and peaks at 1.100 near the end
};

// The overshoot of the back curves.
inline constexpr float kBackOvershoot = 1.70158f;

// The eased progress; t is clamped to [0, 1], so every curve starts at 0 and ends at exactly 1.
float Ease(EaseType type, float t);

} // namespace engine
