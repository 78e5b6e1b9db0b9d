// A rigid body's state and one fixed physics step of it (semi-implicit Euler), free of scene objects.
#pragma once

#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// Velocities are world space; angular velocity in radians per second. Forces and torques added between
// steps are applied by the next integrate() and then cleared. Drag follows the common damping form
// v *= max(0, 1 - drag * dt). Freezing zeroes velocity along world axes.
class RigidBodyState {
  public:
    // Mass 0 would make the body static elsewhere; here it is raised to this, so a torque still turns it
    // (and maxAngularVelocity is what bounds the turn).
    static constexpr float kMinMass = 1e-7f;

    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 velocity{0.0f};
    glm::vec3 angularVelocity{0.0f};

    float drag = 0.0f;
    float angularDrag = 0.05f;
    float maxAngularVelocity = 7.0f;
    bool useGravity = true;
    // Moved only by whoever sets position and rotation; forces are dropped.
    bool isKinematic = false;
    glm::bvec3 freezePosition{false};
    glm::bvec3 freezeRotation{false};

    float mass() const { return mass_; }
    void setMass(float mass);

    // In the body's local space, relative to position.
    const glm::vec3& centerOfMass() const { return centerOfMass_; }
    void setCenterOfMass(const glm::vec3& local) { centerOfMass_ = local; }
    glm::vec3 worldCenterOfMass() const { return position + rotation * centerOfMass_; }

    // Principal moments in the body's local axes; they follow the mass when it changes, unless set outright.
    glm::vec3 inertiaTensor() const { return fixedInertia_ ? *fixedInertia_ : inertiaPerMass_ * mass_; }
    void setSphereInertia(float radius);
    void setBoxInertia(const glm::vec3& size);
    // Moments chosen by the author (a hand-turned holder of mass 0 still has a feel to it); later mass
    // changes leave them as they are.
    void setInertiaTensor(const glm::vec3& moments) { fixedInertia_ = moments; }

    void addForce(const glm::vec3& force) { force_ += force; }
    void addTorque(const glm::vec3& torque) { torque_ += torque; }
    // A force at a world point also turns the body about its centre of mass.
    void addForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint);

    const glm::vec3& accumulatedForce() const { return force_; }
    const glm::vec3& accumulatedTorque() const { return torque_; }

    // One step of dt seconds under the given gravity.
    void integrate(float dt, const glm::vec3& gravity = glm::vec3(0.0f, -9.81f, 0.0f));

  private:
    float mass_ = 1.0f;
    glm::vec3 centerOfMass_{0.0f};
    glm::vec3 inertiaPerMass_{0.1f}; // a solid sphere of radius 0.5
    std::optional<glm::vec3> fixedInertia_;
    glm::vec3 force_{0.0f};
    glm::vec3 torque_{0.0f};
};

} // namespace engine
