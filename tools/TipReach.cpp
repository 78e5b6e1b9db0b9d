// The body's slide toward what the tip's ray meets.
#include "tools/TipReach.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"

namespace {
constexpr float kBackShare = 0.15f;
} // namespace

void TipReach::onActivate() {
    slide_ = 0.0f;
    if (body) body->transform().setLocalPosition(glm::vec3(0.0f));
}

void TipReach::onLateUpdate() {
    if (!tip || !body) return;
    const engine::Transform& t = tip->transform();
    const glm::vec3 direction = glm::normalize(t.rotation() * localDirection);
    float target = 0.0f;
    if (auto hit = engine::Physics::Raycast(t.position(), direction, rayLength, layerMask))
        target = std::clamp(hit->distance - gap, 0.0f, maxSlide);
    // In quickly, back slowly: a ray slipping through a gap the grinder has just made does not shake the
    // tool.
    const float rate = target > slide_ ? easeRate : easeRate * kBackShare;
    slide_ += (target - slide_) * (1.0f - std::exp(-rate * engine::Time::deltaTime()));
    // The body hangs beside the tip under the same parent: the slide in that parent's space.
    const engine::Transform* parent = body->transform().parent();
    const glm::quat toParent = parent ? glm::inverse(parent->rotation()) : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::vec3 scale = parent ? parent->lossyScale() : glm::vec3(1.0f);
    body->transform().setLocalPosition((toParent * (direction * slide_)) / scale);
}
