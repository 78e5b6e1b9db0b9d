// Colliders: a shape on a scene object that ray casts hit and trigger volumes report, with the object's
// layer and tag.
#pragma once

#include <glm/glm.hpp>

#include "engine/physics/Shape.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class Rigidbody;

class Collider : public Behaviour {
  public:
    Collider() { setNoFrameCalls(); }
    Collider(const Collider& other) : Behaviour(other), isTrigger(other.isTrigger) {}

    bool isTrigger = false;

    // The shape in the object's own space.
    virtual const Shape& shape() const = 0;
    glm::mat4 worldMatrix() const { return transform().localToWorld(); }
    // The rigid body on this object or an ancestor, if any.
    Rigidbody* attachedRigidbody() const;

  protected:
    void onActivate() override;
    void onDeactivate() override;
};

class SphereCollider : public Cloneable<SphereCollider, Collider> {
  public:
    SphereCollider() = default;
    explicit SphereCollider(float radius, glm::vec3 center = glm::vec3(0.0f)) {
        shape_ = SphereShape{center, radius};
    }
    const Shape& shape() const override { return shape_; }
    void setRadius(float r) { std::get<SphereShape>(shape_).radius = r; }
    float radius() const { return std::get<SphereShape>(shape_).radius; }

  private:
    Shape shape_ = SphereShape{};
};

class BoxCollider : public Cloneable<BoxCollider, Collider> {
  public:
    BoxCollider() = default;
    explicit BoxCollider(glm::vec3 size, glm::vec3 center = glm::vec3(0.0f)) {
        shape_ = BoxShape{center, size * 0.5f};
    }
    const Shape& shape() const override { return shape_; }
    glm::vec3 size() const { return std::get<BoxShape>(shape_).halfExtents * 2.0f; }

  private:
    Shape shape_ = BoxShape{};
};

} // namespace engine
