// Rigid-body stepping: the mass floor, torque against the angular clamp, drag, centre of mass, kinematics.
#include "engine/physics/RigidBodyState.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {
// Twenty milliseconds. The expected values below are worked out from it, so the numbers traced in
// these comments shift if it does.
constexpr float kStep = 0.02f;
}

TEST(PhysicsRigidBody, MassIsNeverBelowTheFloor) {
    // 1e-9 is positive but still under the floor. NAN needs care in setMass: a plain "less than
    // the floor" test is false for it, and a stored NAN would fail the comparison below, since NAN
    // equals nothing.
    const float inputs[] = {0.0f, -3.0f, 1e-9f, NAN};
    for (float m : inputs) {
        RigidBodyState body;
        body.setMass(m);
        EXPECT_EQ(body.mass(), RigidBodyState::kMinMass) << m;
    }
    RigidBodyState body;
    body.setMass(2.5f);
    EXPECT_EQ(body.mass(), 2.5f);
}

TEST(PhysicsRigidBody, TinyMassTurnsAtTheAngularClampAndStaysUpright) {
    RigidBodyState body;
    body.setMass(0.0f);
    body.useGravity = false;
    body.addTorque({0, -5, 0});
    body.integrate(kStep);
    // The torque alone would spin it absurdly fast; the clamp holds it to 7 rad/s about -y.
    EXPECT_NEAR(body.angularVelocity.y, -body.maxAngularVelocity, 1e-4f);
    EXPECT_NEAR(body.angularVelocity.x, 0.0f, 1e-6f);
    const glm::vec3 forward = body.rotation * glm::vec3(0, 0, 1);
    // The heading is read back from the turned forward axis: one step at 7 rad/s for 0.02 s is
    // 0.14 rad, negative because the torque points down -y.
    EXPECT_NEAR(std::atan2(forward.x, forward.z), -body.maxAngularVelocity * kStep, 1e-4f);
    EXPECT_NEAR(forward.y, 0.0f, 1e-6f);
    EXPECT_EQ(body.accumulatedTorque(), glm::vec3(0.0f)) << "torque is spent by the step";
}

TEST(PhysicsRigidBody, DragSlowsWithoutReversing) {
    struct Case {
        float drag;
        int steps;
        float expected; // speed left from 1
    };
    // Each step multiplies the speed by 1 - drag * kStep, held at zero. Drag 2 gives 0.96 a step,
    // so 0.884736 after three; drag 100 would give 1 - 2 = -1, a reversal, and must stop the body
    // instead.
    const Case cases[] = {{0.0f, 10, 1.0f},
                          {0.05f, 1, 1.0f - 0.05f * kStep},
                          {2.0f, 3, std::pow(1.0f - 2.0f * kStep, 3.0f)},
                          {100.0f, 1, 0.0f}};
    for (const Case& c : cases) {
        RigidBodyState body;
        body.useGravity = false;
        body.drag = c.drag;
        body.angularDrag = c.drag;
        body.velocity = {1, 0, 0};
        body.angularVelocity = {0, 1, 0};
        for (int i = 0; i < c.steps; ++i) body.integrate(kStep);
        EXPECT_NEAR(body.velocity.x, c.expected, 1e-5f) << c.drag;
        EXPECT_NEAR(body.angularVelocity.y, c.expected, 1e-5f) << c.drag;
    }
}

TEST(PhysicsRigidBody, ForcesGravityAndFreezing) {
    RigidBodyState body;
    body.setMass(2.0f);
    body.addForce({4, 0, 0});
    // Force 4 on mass 2 is an acceleration of 2, so x gains 0.04. Gravity is an acceleration
    // already and is not divided by the mass: y gains -0.2.
    body.integrate(kStep, {0, -10, 0});
    EXPECT_NEAR(body.velocity.x, 2.0f * kStep, 1e-6f);
    EXPECT_NEAR(body.velocity.y, -10.0f * kStep, 1e-6f);
    // Semi-implicit: the new velocity moves the body in the same step.
    EXPECT_NEAR(body.position.y, -10.0f * kStep * kStep, 1e-7f);
    EXPECT_EQ(body.accumulatedForce(), glm::vec3(0.0f));

    body.useGravity = false;
    // The body still carries x velocity 0.04 from the first step. Freezing the axis has to clear
    // that velocity, not merely hold the position.
    body.freezePosition = {true, false, false};
    body.integrate(kStep);
    EXPECT_EQ(body.velocity.x, 0.0f);

    RigidBodyState kinematic;
    // The force is there to show that a kinematic body ignores it: neither velocity nor position
    // may change.
    kinematic.isKinematic = true;
    kinematic.addForce({100, 0, 0});
    kinematic.integrate(kStep);
    EXPECT_EQ(kinematic.position, glm::vec3(0.0f));
    EXPECT_EQ(kinematic.velocity, glm::vec3(0.0f));
}

TEST(PhysicsRigidBody, InertiaScalesTheTurn) {
    RigidBodyState body;
    body.useGravity = false;
    body.angularDrag = 0.0f;
    body.setMass(3.0f);
    body.setBoxInertia({1, 2, 3}); // I_x = m (4 + 9) / 12
    body.addTorque({1, 0, 0});
    body.integrate(kStep);
    // The inertia about x is 3 * 13 / 12 = 3.25, so a unit torque adds 0.02 / 3.25, about 0.00615
    // rad/s.
    EXPECT_NEAR(body.angularVelocity.x, kStep / (3.0f * 13.0f / 12.0f), 1e-6f);
    EXPECT_NEAR(body.inertiaTensor().z, 3.0f * 5.0f / 12.0f, 1e-6f);
}

TEST(PhysicsRigidBody, AnAuthoredInertiaStaysWhenTheMassDropsToItsMinimum) {
    RigidBodyState body;
    body.useGravity = false;
    body.angularDrag = 0.0f;
    body.setInertiaTensor({2, 0.5f, 2});
    // The mass is set after the tensor on purpose: setMass must not rebuild or scale an inertia
    // given by hand. The turn is then 0.02 / 0.5 = 0.04 rad/s, far from the clamp.
    body.setMass(0.0f);
    body.addTorque({0, 1, 0});
    body.integrate(kStep);
    EXPECT_NEAR(body.angularVelocity.y, kStep / 0.5f, 1e-6f) << "not the tiny mass's runaway turn";
}

TEST(PhysicsRigidBody, TurnsAboutItsCentreOfMass) {
    RigidBodyState body;
    body.useGravity = false;
    body.angularDrag = 0.0f;
    body.setCenterOfMass({1, 0, 0});
    body.angularVelocity = {0, 1, 0};
    const glm::vec3 com = body.worldCenterOfMass();
    // Fifty steps make one second, so the body turns about 1 rad. The origin lies 1 unit from the
    // centre of mass and moves along a chord of 2 sin(0.5), about 0.96, while the centre itself
    // stays put.
    for (int i = 0; i < 50; ++i) body.integrate(kStep);
    EXPECT_NEAR(glm::length(body.worldCenterOfMass() - com), 0.0f, 1e-5f);
    EXPECT_GT(glm::length(body.position), 0.5f) << "the origin swings round the centre of mass";

    // A push off the centre turns the body as well.
    RigidBodyState pushed;
    // The torque is arm cross force: (1, 0, 0) x (0, 0, 1) = (0, -1, 0), with the centre of mass
    // at the origin.
    pushed.addForceAtPosition({0, 0, 1}, {1, 0, 0});
    EXPECT_NEAR(glm::length(pushed.accumulatedTorque() - glm::vec3(0, -1, 0)), 0.0f, 1e-6f);
}
