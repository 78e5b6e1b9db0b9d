/*
 * Registers a collider with the current runtime's physics world while it is active, and finds its
 * rigid body through the object hierarchy.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Runtime.h"

namespace engine {

Rigidbody* Collider::attachedRigidbody() const { return gameObject().getComponentInParent<Rigidbody>(); }

void Collider::onActivate() { Runtime::current().physics().add(*this); }
void Collider::onDeactivate() { Runtime::current().physics().remove(*this); }

} // namespace engine
