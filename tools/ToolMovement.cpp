// The keyboard tilt of an object: the axes turn it about x and z, never past a fixed angle either way.
#include "tools/ToolMovement.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/Input.h"

void ToolMovement::onStart() {
    curRot = transform().eulerAngles();
    minX = curRot.x - MaxTiltAngle;
    maxX = curRot.x + MaxTiltAngle;
    minZ = curRot.z - MaxTiltAngle;
    maxZ = curRot.z + MaxTiltAngle;
}

void ToolMovement::onUpdate() {
    curRot.x += engine::Input::axis("Vertical") * engine::Time::deltaTime() * tiltSpeed;
    curRot.z += engine::Input::axis("Horizontal") * engine::Time::deltaTime() * tiltSpeed;
    curRot.x = std::clamp(curRot.x, minX, maxX);
    curRot.z = std::clamp(curRot.z, minZ, maxZ);
    transform().setEulerAngles(curRot);
}
