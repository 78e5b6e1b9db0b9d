// The ease back to the authored rotation.
#include "presentation/RotationSettle.h"

#include <cmath>

#include "engine/core/Time.h"

void RotationSettle::onCreate() {
    rest_ = transform().localRotation();
    tween_ = gameObject().getComponent<engine::TweenRotation>();
}

void RotationSettle::onLateUpdate() {
    if (tween_ && tween_->enabled()) return;
    const glm::quat now = transform().localRotation();
    // A quaternion and its negative are the same rotation, hence the abs; within about 0.16
    // degrees of rest nothing is written.
    if (std::abs(glm::dot(now, rest_)) > 0.999999f) return;
    // Frame rate does not change the pace: at easeRate 18 and 1/60 s, 1 - exp(-0.3) covers about
    // 26% of what remains.
    const float share = 1.0f - std::exp(-easeRate * engine::Time::deltaTime());
    transform().setLocalRotation(glm::slerp(now, rest_, share));
}
