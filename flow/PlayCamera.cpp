// The play camera's ease toward the worked side of the mouth.
#include "flow/PlayCamera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "flow/GameManager.h"

void PlayCamera::onActivate() {
    // Each level opens on the whole mouth.
    shift_ = 0.0f;
    targetShift_ = 0.0f;
    focus_ = restLookAt;
    apply();
    if (faceView) faceView->setActive(true);
}

void PlayCamera::onDeactivate() {
    if (faceView) faceView->setActive(false);
}

void PlayCamera::onLateUpdate() {
    const GameManager* gm = GameManager::instance.get();
    // While the pliers hold a tooth the tool is away: the camera stays on the side it was looking at.
    if (gm && gm->toolParent && gm->currentTool && gm->currentTool->activeInHierarchy()) {
        const engine::GameObject* tip = gm->currentTool->findChild(tipPath);
        const glm::vec3 at = (tip ? *tip : *gm->currentTool).transform().position();
        const glm::vec3 pivot = gm->toolParent->transform().position();
        glm::vec3 bearing = at - pivot;
        bearing.y = 0.0f;
        if (glm::length(bearing) > 1e-4f) {
            focus_ = pivot + glm::normalize(bearing) * archRadius;
            focus_.y = at.y;
            targetShift_ = std::clamp((focus_.x - restLookAt.x) * follow, -maxShift, maxShiftLeft);
        }
    }
    const float dt = engine::Time::deltaTime();
    shift_ += (targetShift_ - shift_) * (1.0f - std::exp(-easeRate * dt));
    apply();
}

void PlayCamera::apply() {
    const glm::vec3 forward = glm::normalize(restLookAt - restPosition);
    const float limit = shift_ > 0.0f ? maxShiftLeft : maxShift;
    const float side = limit > 0.0f ? std::abs(shift_) / limit : 0.0f;
    const glm::vec3 position = restPosition + glm::vec3(shift_, 0.0f, 0.0f) - forward * (pullBack * side);
    const float lookShift = follow > 0.0f ? shift_ * lookFollow / follow : 0.0f;
    const glm::vec3 lookAt = restLookAt + glm::vec3(lookShift, 0.0f, 0.0f);
    transform().setPosition(position);
    // Objects look along their local +z.
    transform().setRotation(
        glm::quatLookAtLH(glm::normalize(lookAt - position), glm::vec3(0.0f, 1.0f, 0.0f)));
}
