// A rigid body on a scene object: forces and torques move its transform in the physics steps.
#pragma once

#include "engine/physics/RigidBodyState.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class Rigidbody : public Cloneable<Rigidbody, Behaviour> {
  public:
    Rigidbody() { setNoFrameCalls(); }

    // Mass 0 is raised to a tiny minimum, so a torque still turns the body.
    void setMass(float mass) { state_.setMass(mass); }
    float mass() const { return state_.mass(); }
    void setCenterOfMass(const glm::vec3& local) { state_.setCenterOfMass(local); }
    glm::vec3 centerOfMass() const { return state_.centerOfMass(); }
    void AddTorque(const glm::vec3& torque) { state_.addTorque(torque); }
    void AddForce(const glm::vec3& force) { state_.addForce(force); }
    glm::vec3 angularVelocity() const { return state_.angularVelocity; }
    void setAngularVelocity(const glm::vec3& w) { state_.angularVelocity = w; }
    glm::vec3 velocity() const { return state_.velocity; }
    void setVelocity(const glm::vec3& v) { state_.velocity = v; }

    RigidBodyState& state() { return state_; }
    const RigidBodyState& state() const { return state_; }

    // One physics step: reads the transform (others may have moved it), integrates, writes it back.
    void step(float dt, const glm::vec3& gravity);

  protected:
    void onActivate() override;
    void onDeactivate() override;

  private:
    RigidBodyState state_;
};

} // namespace engine
