/*
 * Checks the angle conventions of the rotation helpers and how a transform's world pose is derived
 * from its parents, including what reparenting keeps. Results are compared with a tolerance, since
 * they pass through quaternions and float arithmetic.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"

namespace {
// True only if each of the three components differs by less than eps.
bool near(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) { return glm::all(glm::epsilonEqual(a, b, eps)); }
} // namespace

TEST(Transform, EulerAnglesRoundTripAndAreReportedIn0To360) {
    struct Case {
        glm::vec3 set, reported;
    };
    // Reported angles are wrapped into one turn: -90 comes back as 270, and 370 as 10.
    const Case cases[] = {
        {{0, 90, 0}, {0, 90, 0}},      {{0, -90, 0}, {0, 270, 0}}, {{30, 45, 60}, {30, 45, 60}},
        {{-10, 370, 0}, {350, 10, 0}}, {{0, 0, -30}, {0, 0, 330}},
    };
    for (const auto& c : cases) {
        const glm::vec3 got = engine::eulerDegreesFromQuat(engine::quatFromEulerDegrees(c.set));
        EXPECT_TRUE(near(got, c.reported, 1e-3f))
            << c.set.x << "," << c.set.y << "," << c.set.z << " -> " << got.x << "," << got.y << "," << got.z;
    }
    // Yaw turns forward (+Z) towards right (+X).
    EXPECT_TRUE(near(engine::quatFromEulerDegrees({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0}));
}

TEST(Transform, WorldPoseFollowsParentsAndReparentingKeepsIt) {
    engine::Runtime runtime;
    engine::Scene& s = runtime.scenes().createScene("S");
    auto& holder = s.createObject("Holder");
    holder.transform().setLocalPosition({10, 0, 0});
    holder.transform().setLocalEulerAngles({0, 90, 0});
    holder.transform().setLocalScale({2, 2, 2});
    auto& tooth = s.createObject("Tooth", &holder);
    tooth.transform().setLocalPosition({0, 0, 1});
    // The child's (0,0,1) is scaled to (0,0,2), turned by the yaw of 90 to (2,0,0) and moved by 10
    // along X, giving (12,0,0).
    EXPECT_TRUE(near(tooth.transform().position(), {12, 0, 0}));
    EXPECT_TRUE(near(tooth.transform().eulerAngles(), {0, 90, 0}));

    auto& other = s.createObject("Other");
    other.transform().setLocalPosition({0, 5, 0});
    other.transform().setLocalEulerAngles({0, 0, 45});
    const glm::vec3 before = tooth.transform().position();
    const glm::quat rotBefore = tooth.transform().rotation();
    // By default the world pose is kept, so the local values are recomputed for the new parent.
    tooth.setParent(&other);
    EXPECT_TRUE(near(tooth.transform().position(), before));
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
    EXPECT_NEAR(std::fabs(glm::dot(tooth.transform().rotation(), rotBefore)), 1.0f, 1e-5f);
    EXPECT_TRUE(near(tooth.transform().lossyScale(), {2, 2, 2}));
    EXPECT_EQ(other.child(0), &tooth);
    EXPECT_EQ(holder.childCount(), 0);

    holder.transform().setLocalPosition({0, 0, 0}); // moving the old parent no longer moves it
    EXPECT_TRUE(near(tooth.transform().position(), before));
    // With false the local values are kept instead, and the world position becomes whatever the
    // new parent makes of them.
    tooth.setParent(&holder, false);
    EXPECT_TRUE(near(tooth.transform().position(),
                     holder.transform().transformPoint(tooth.transform().localPosition())));

    engine::LogCapture capture;
    // Tooth is a child of Holder at this point, so this would close a loop; it is refused with an
    // error.
    holder.setParent(&tooth);
    EXPECT_EQ(capture.errorCount(), 1) << "no cycles";
}
