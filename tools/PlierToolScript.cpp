// The dragged pliers: both handles open by the same angle as the tool rises or falls from its rest height.
#include "tools/PlierToolScript.h"

#include <cmath>

namespace {

constexpr float kOpenDegreesPerUnit = -50.0f;

} // namespace

void PlierToolScript::onCreate() {
    if (upperHandle) {
        const glm::vec3 e = upperHandle->transform().localEulerAngles();
        defaulUpperXRotation = e.x;
        defaulUpperYRotation = e.y;
        defaulUpperZRotation = e.z;
    }
    if (lowerhandle) {
        const glm::vec3 e = lowerhandle->transform().localEulerAngles();
        defaulLowerXRotation = e.x;
        defaulLowerYRotation = e.y;
        defaulLowerZRotation = e.z;
    }
}

void PlierToolScript::onUpdate() {
    const float open = std::abs(transform().localPosition().y) * kOpenDegreesPerUnit;
    if (upperHandle)
        upperHandle->transform().setLocalEulerAngles(
            {defaulUpperXRotation, defaulUpperYRotation, defaulUpperZRotation + open});
    if (lowerhandle)
        lowerhandle->transform().setLocalEulerAngles(
            {defaulLowerXRotation, defaulLowerYRotation, defaulLowerZRotation + open});
}
