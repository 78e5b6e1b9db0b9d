// The clinic camera rig's per-frame turn, its choice of the camera's "State", and the level-complete view.
#include "flow/CameraRotate.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/animation/AnimatorStateMachine.h"
#include "engine/core/Time.h"
#include "engine/tween/ValueTween.h"

namespace {

// The yaw band the two orientations are checked against, and the edges that pick a camera state.
constexpr float kTurnBelow = 40.0f;
constexpr float kTurnAbove = 320.0f;
constexpr float kBandLow = 25.0f;
constexpr float kBandHigh = 335.0f;
constexpr float kLowEdgeTop = 30.0f;
constexpr float kHighEdgeBottom = 330.0f;
// The camera's states for the two edges and for outside the band.
constexpr int kStateLowEdge = 3;
constexpr int kStateHighEdge = 2;
constexpr int kStateOutside = 0;
// The level-complete view's height and depth, reached over this long.
constexpr float kCompleteViewY = 4.0f;
constexpr float kCompleteViewZ = 4.5f;
constexpr float kCompleteViewSeconds = 1.0f;

float yaw(const engine::GameObject& o) { return o.transform().eulerAngles().y; }

bool inBand(float y) { return y >= kBandLow && y <= kBandHigh; }

glm::quat toward(const glm::quat& a, const glm::quat& b, float f) {
    return glm::slerp(a, b, std::clamp(f, 0.0f, 1.0f));
}

} // namespace

void CameraRotate::onCreate() { _bCameraRotation = true; }

void CameraRotate::onLateUpdate() {
    if (!from || !to) return;
    const float f = engine::Time::deltaTime() * speed;
    const glm::quat fromRotation = from->transform().rotation();
    if (!_bCameraRotation) {
        transform().setRotation(toward(fromRotation, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), f));
        return;
    }

    const float fromYaw = yaw(*from);
    const float toYaw = yaw(*to);
    auto nearFront = [](float y) { return y < kTurnBelow || y > kTurnAbove; };
    if (nearFront(toYaw) || nearFront(fromYaw))
        transform().setRotation(toward(fromRotation, to->transform().rotation(), f));

    if (inBand(fromYaw) && inBand(toYaw)) {
        if (fromYaw > kBandLow && fromYaw < kLowEdgeTop) setCamState(kStateLowEdge);
        if (fromYaw > kHighEdgeBottom && fromYaw < kBandHigh) setCamState(kStateHighEdge);
    } else {
        setCamState(kStateOutside);
    }
}

void CameraRotate::LevelCompleteView() {
    _bCameraRotation = false;
    const glm::vec3 target{transform().position().x, kCompleteViewY, kCompleteViewZ};
    engine::Tween::LocalMove(gameObject(), target, kCompleteViewSeconds);
}

void CameraRotate::setCamState(int state) {
    if (!cam || !cam->activeInHierarchy()) return;
    if (auto* machine = cam->getComponent<engine::AnimatorStateMachine>())
        machine->SetInteger("State", state);
}
