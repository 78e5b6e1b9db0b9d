// Mass, inertia and the fixed-step integration of a rigid body.
#include "engine/physics/RigidBodyState.h"

#include <algorithm>
#include <cmath>

namespace engine {

// NaN and infinity fall back to the minimum mass, as integrate divides by this value.
void RigidBodyState::setMass(float mass) {
    mass_ = std::isfinite(mass) ? std::max(mass, kMinMass) : kMinMass;
}

// A solid sphere's inertia is 2/5 of mass times radius squared; the mass is left out here.
void RigidBodyState::setSphereInertia(float radius) { inertiaPerMass_ = glm::vec3(0.4f * radius * radius); }

// Takes full edge lengths, not half extents: a cube of edge 2 gives 8 / 12, about 0.67 per unit of
// mass on each axis.
void RigidBodyState::setBoxInertia(const glm::vec3& size) {
    const glm::vec3 s2 = size * size;
    inertiaPerMass_ = glm::vec3(s2.y + s2.z, s2.x + s2.z, s2.x + s2.y) / 12.0f;
}

// Forces add up until integrate uses and clears them. One whose line passes through the centre of
// mass adds no torque.
void RigidBodyState::addForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint) {
    force_ += force;
    torque_ += glm::cross(worldPoint - worldCenterOfMass(), force);
}

void RigidBodyState::integrate(float dt, const glm::vec3& gravity) {
    // Pending forces are dropped as well, so they cannot act later when the body stops being
    // kinematic.
    if (isKinematic || dt <= 0.0f) {
        force_ = torque_ = glm::vec3(0.0f);
        return;
    }
    velocity += (force_ / mass_ + (useGravity ? gravity : glm::vec3(0.0f))) * dt;

    // The torque acts through the inertia turned into world axes: R * I^-1 * R^T.
    const glm::vec3 inertia = inertiaTensor();
    const glm::vec3 localTorque = glm::inverse(rotation) * torque_;
    glm::vec3 localAccel(0.0f);
    // An axis without inertia gets no angular acceleration, which avoids a division by zero.
    for (int i = 0; i < 3; ++i) localAccel[i] = inertia[i] > 0.0f ? localTorque[i] / inertia[i] : 0.0f;
    angularVelocity += (rotation * localAccel) * dt;

    // The floor at zero keeps strong drag from reversing the motion: drag 60 with dt 0.02 would
    // give a factor of -0.2.
    velocity *= std::max(0.0f, 1.0f - drag * dt);
    angularVelocity *= std::max(0.0f, 1.0f - angularDrag * dt);
    const float speed = glm::length(angularVelocity);
    if (speed > maxAngularVelocity && speed > 0.0f) angularVelocity *= maxAngularVelocity / speed;
    for (int i = 0; i < 3; ++i) {
        // Frozen axes are cleared last, just before the velocities move the body.
        if (freezePosition[i]) velocity[i] = 0.0f;
        if (freezeRotation[i]) angularVelocity[i] = 0.0f;
    }

    // Turn about the centre of mass, not about the body's origin.
    const glm::vec3 com = worldCenterOfMass() + velocity * dt;
    const float angle = glm::length(angularVelocity) * dt;
    if (angle > 0.0f)
        rotation =
            glm::normalize(glm::angleAxis(angle, angularVelocity / glm::length(angularVelocity)) * rotation);
    position = com - rotation * centerOfMass_;

    force_ = torque_ = glm::vec3(0.0f);
}

} // namespace engine
