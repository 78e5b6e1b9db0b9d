/*
 * Stores a local position, rotation and scale and derives world-space values from them through the
 * owner's parent chain. The world matrix is cached: a local change marks it and those of the
 * objects below as dirty, and localToWorld rebuilds it on demand. The world-space setters convert
 * into the parent's space and then go through the local setters. Rotation is multiplied up the
 * chain separately from the matrix, which keeps scale out of it.
 */
#include "engine/scene/Transform.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/GameObject.h"

namespace engine {

namespace {
float wrapDegrees(float d) {
    float w = std::fmod(d, 360.0f);
    // fmod keeps the sign of its input: -450 gives -90, which becomes 270 here.
    if (w < 0) w += 360.0f;
    // fmod of a tiny negative number can round up to 360.
    if (w >= 360.0f) w -= 360.0f;
    return w;
}
} // namespace

glm::quat quatFromEulerDegrees(const glm::vec3& d) {
    const glm::vec3 r = glm::radians(d);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // The rightmost factor acts first, so this product turns about Z, then X, then Y.
    return qy * qx * qz;
}

glm::vec3 eulerDegreesFromQuat(const glm::quat& q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]; for R = Ry Rx Rz: R(1,2) = -sin x, R(0,2) = cos x sin y, R(2,2) = cos x cos y,
    // R(1,0) = cos x sin z, R(1,1) = cos x cos z.
    const float sx = glm::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx), y, z;
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the roll into the yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        // With the pitch at 90 only yaw minus roll can be told apart: yaw 30 and roll 10 come back
        // as yaw 20 and roll 0, the same orientation.
        z = 0;
    }
    return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)), wrapDegrees(glm::degrees(z))};
}

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

void Transform::setLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    markWorldDirty();
}
void Transform::setLocalRotation(const glm::quat& q) {
    // Repeated rotate calls multiply quaternions, and normalizing here stops rounding errors from
    // building up.
    localRotation_ = glm::normalize(q);
    markWorldDirty();
}
void Transform::setLocalScale(const glm::vec3& s) {
    localScale_ = s;
    markWorldDirty();
}
glm::vec3 Transform::localEulerAngles() const { return eulerDegreesFromQuat(localRotation_); }
void Transform::setLocalEulerAngles(const glm::vec3& degrees) {
    setLocalRotation(quatFromEulerDegrees(degrees));
}

const glm::mat4& Transform::localToWorld() const {
    if (worldDirty_) {
        glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(glm::mat4(1.0f), localScale_);
        const Transform* p = parent();
        // Asking the parent first cleans every ancestor too, so a clean transform never sits under
        // a dirty one. The early return in markWorldDirty relies on this.
        world_ = p ? p->localToWorld() * local : local;
        worldDirty_ = false;
    }
    return world_;
}

glm::vec3 Transform::position() const { return glm::vec3(localToWorld()[3]); }

glm::quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? glm::normalize(p->rotation() * localRotation_) : localRotation_;
}

glm::vec3 Transform::eulerAngles() const { return eulerDegreesFromQuat(rotation()); }

glm::vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::setPosition(const glm::vec3& p) {
    const Transform* parentT = parent();
    // Under an unrotated, unscaled parent at (10, 0, 0), the world point (12, 0, 0) is stored as
    // (2, 0, 0).
    setLocalPosition(parentT ? glm::vec3(parentT->worldToLocal() * glm::vec4(p, 1.0f)) : p);
}

void Transform::setRotation(const glm::quat& q) {
    const Transform* parentT = parent();
    // World rotation is parent times local, so the parent's inverse goes on the left.
    setLocalRotation(parentT ? glm::inverse(parentT->rotation()) * q : q);
}

void Transform::setEulerAngles(const glm::vec3& degrees) { setRotation(quatFromEulerDegrees(degrees)); }

glm::vec3 Transform::transformPoint(const glm::vec3& p) const {
    return glm::vec3(localToWorld() * glm::vec4(p, 1));
}
glm::vec3 Transform::inverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(worldToLocal() * glm::vec4(p, 1));
}

void Transform::translate(const glm::vec3& delta, bool worldSpace) {
    // The delta is rotated but not scaled, so its length is in world units: with a yaw of 90, a
    // local (0, 0, 1) moves the object one unit along world +X.
    setPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::rotate(const glm::vec3& degrees, bool worldSpace) {
    const glm::quat q = quatFromEulerDegrees(degrees);
    // Multiplying on the left turns about the world axes, on the right about the object's own.
    if (worldSpace)
        setRotation(q * rotation());
    else
        setLocalRotation(localRotation_ * q);
}

void Transform::rotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    const glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    // The offset from the point is turned first: 90 degrees about +Y around the origin takes (0,
    // 0, 5) to (5, 0, 0). The object then turns by the same amount, so it keeps the same side
    // towards the point.
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Transform::lookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    const glm::vec3 dir = target - position();
    // A target at the object's own position gives no direction to normalize, so the rotation stays
    // as it is.
    if (glm::length(dir) < 1e-6f) return;
    // quatLookAtLH looks down +Z, which is our forward.
    setRotation(glm::quatLookAtLH(glm::normalize(dir), worldUp));
}

void Transform::copyLocalFrom(const Transform& other) {
    localPosition_ = other.localPosition_;
    localRotation_ = other.localRotation_;
    localScale_ = other.localScale_;
    markWorldDirty();
}

void Transform::markWorldDirty() {
    if (worldDirty_) return; // already dirty: so are all children
    worldDirty_ = true;
    for (int i = 0; i < owner_->childCount(); ++i) owner_->child(i)->transform().markWorldDirty();
}

} // namespace engine
