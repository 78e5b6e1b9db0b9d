/*
 * Each step loads the transform into the body state, integrates it and writes the result back
 * unless the body is kinematic; activation and deactivation enter and remove it from the physics
 * world.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Runtime.h"

namespace engine {

void Rigidbody::step(float dt, const glm::vec3& gravity) {
    Transform& t = transform();
    state_.position = t.position();
    state_.rotation = t.rotation();
    state_.integrate(dt, gravity);
    if (state_.isKinematic) return;
    t.setPosition(state_.position);
    t.setRotation(state_.rotation);
}

void Rigidbody::onActivate() { Runtime::current().physics().add(*this); }
void Rigidbody::onDeactivate() { Runtime::current().physics().remove(*this); }

} // namespace engine
