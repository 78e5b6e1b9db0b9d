// Steps its object a unit at most towards what a pointer press hits.
#include "tools/MoveToClickPoint.h"

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace {

// How far a press reaches, and the longest step it makes.
constexpr float kReach = 100.0f;
constexpr float kStep = 1.0f;

glm::vec3 moveTowards(const glm::vec3& from, const glm::vec3& to, float maxStep) {
    const glm::vec3 gap = to - from;
    const float length = glm::length(gap);
    if (length <= maxStep) return to;
    return from + gap / length * maxStep;
}

} // namespace

void MoveToClickPoint::onUpdate() {
    if (!engine::Input::pointerDown()) return;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Ray ray = camera->ScreenPointToRay(engine::Input::pointerPosition());
    if (auto hit = engine::Physics::Raycast(ray.origin, ray.direction, kReach))
        transform().setPosition(moveTowards(transform().position(), hit->point, kStep));
}
