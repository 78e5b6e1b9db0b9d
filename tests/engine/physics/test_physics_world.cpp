/*
 * Drives physics through a real Runtime and scene: ray casts, trigger contacts and one rigid body.
 * The fixture builds objects in a fresh scene, and the ray-cast tests query the physics at once,
 * without running a frame. Contacts and body motion need frames, so those tests move or toggle
 * something, advance by 0.02 s frames and then read the result. A change that is undone before the
 * next frame would not be seen as the end of an overlap.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/mesh/MeshBuilders.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"

using engine::GameObject;

namespace {

// Counts trigger contacts and remembers who touched.
struct ContactLog : engine::Behaviour {
    // Names in order of arrival, one entry per call, so a contact reported twice shows up as a
    // longer list.
    std::vector<std::string> touched;
    void onTriggerContact(engine::Collider& other) override { touched.push_back(other.gameObject().name()); }
};

// Gives each test its own runtime with one scene. The scene pointer does not own anything; it is
// valid while the runtime lives.
struct World : ::testing::Test {
    engine::Runtime runtime;
    engine::Scene* scene = nullptr;
    void SetUp() override { scene = &runtime.scenes().createScene("S"); }
    // Builds a 2x2 quad centred on the z axis, spanning -1 to 1 in x and y, with a mesh collider
    // on the given layer.
    GameObject& quadAt(const char* name, float z, int layer) {
        GameObject& o = scene->createObject(name);
        o.transform().setLocalPosition({0, 0, z});
        o.setLayer(layer);
        auto mesh = std::make_shared<engine::Mesh>(engine::MeshBuilders::quad(2.0f, 2.0f));
        o.addComponent<engine::MeshCollider>(mesh);
        return o;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) runtime.frame(0.02);
    }
};

} // namespace

TEST_F(World, RayCastsFindTheClosestColliderInTheMaskWithTriangleAndTextureCoordinate) {
    quadAt("Near", 2, 9);
    quadAt("Far", 5, 12);
    GameObject& ignored = quadAt("Ignored", 1, 2);
    struct Case {
        std::uint32_t mask;
        const char* expected;
    };
    // The ray starts at z = -1, so Ignored is 2 away, Near 3 and Far 6. The default mask leaves
    // out layer 2, which is why Near wins there although Ignored is closer. No object is on layer
    // 7, so that cast finds nothing.
    const Case cases[] = {
        {engine::Physics::DefaultRaycastLayers, "Near"},
        {engine::Physics::LayerMask(12), "Far"},
        {engine::Physics::LayerMask(2), "Ignored"},
        {engine::Physics::LayerMask(7), nullptr},
    };
    for (const auto& c : cases) {
        auto hit = engine::Physics::Raycast({0.5f, 0.5f, -1}, {0, 0, 1}, 100, c.mask);
        if (!c.expected) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit) << c.expected;
        EXPECT_EQ(hit->gameObject->name(), c.expected);
        EXPECT_GE(hit->triangleIndex, 0);
        // x = 0.5 on a quad from -1 to 1 is (0.5 + 1) / 2 = 0.75 of the way across; y works out
        // the same.
        EXPECT_NEAR(hit->textureCoord.x, 0.75f, 1e-4f) << "uv follows the hit point";
        EXPECT_NEAR(hit->textureCoord.y, 0.75f, 1e-4f);
    }
    // Far passes this mask but lies 6 away, past the limit of 2.5.
    EXPECT_FALSE(engine::Physics::Raycast({0.5f, 0.5f, -1}, {0, 0, 1}, 2.5f, engine::Physics::LayerMask(12)))
        << "beyond the distance";
    // Switching the collider off must hide it from the very next cast, with no frame in between.
    ignored.getComponent<engine::MeshCollider>()->setEnabled(false);
    EXPECT_FALSE(engine::Physics::Raycast({0.5f, 0.5f, -1}, {0, 0, 1}, 100, engine::Physics::LayerMask(2)));
}

TEST_F(World, ErasedTrianglesStopBeingHit) {
    auto mesh = std::make_shared<engine::Mesh>(engine::MeshBuilders::quad(2.0f, 2.0f));
    GameObject& o = scene->createObject("Tooth");
    o.addComponent<engine::MeshCollider>(mesh);
    auto hit = engine::Physics::Raycast({0.5f, 0.5f, -1}, {0, 0, 1}, 10);
    ASSERT_TRUE(hit);
    // The test erases through its own pointer to the mesh it shared with the collider, and tells
    // the collider nothing. The second cast therefore fails if the collider works from a stale
    // copy of the triangles.
    mesh->eraseTriangle(hit->triangleIndex);
    auto again = engine::Physics::Raycast({0.5f, 0.5f, -1}, {0, 0, 1}, 10);
    EXPECT_FALSE(again) << "the collider follows the mesh's index list";
}

TEST_F(World, ATriggerReportsEachStartOfAnOverlapOnceToBothObjects) {
    GameObject& tooth = quadAt("Change_Tooth", 0, 0);
    auto& toothLog = tooth.addComponent<ContactLog>();
    GameObject& tool = scene->createObject("Pliers");
    tool.transform().setLocalPosition({0, 0, -3});
    auto& trigger = tool.addComponent<engine::SphereCollider>(0.5f);
    // One trigger in the pair is enough: the quad's collider stays solid, yet both objects get the
    // contact.
    trigger.isTrigger = true;
    auto& toolLog = tool.addComponent<ContactLog>();
    toolLog.setEnabled(false); // contacts reach disabled behaviours too

    frames(2);
    EXPECT_TRUE(toolLog.touched.empty());
    // The sphere has radius 0.5, so at z = -0.2 it cuts the quad at z = 0. Three frames inside
    // must still give a single entry on each side.
    tool.transform().setLocalPosition({0, 0, -0.2f});
    frames(3);
    EXPECT_EQ(toolLog.touched, (std::vector<std::string>{"Change_Tooth"}));
    EXPECT_EQ(toothLog.touched, (std::vector<std::string>{"Pliers"}));

    tool.transform().setLocalPosition({0, 0, -3});
    // This frame lets the physics see the two apart. Without it the tool would go from one
    // overlapping position to another and no new contact would start.
    frames(1);
    tool.transform().setLocalPosition({0, 0, 0.1f});
    frames(1);
    EXPECT_EQ(toolLog.touched.size(), 2u) << "a new overlap is a new contact";
    trigger.setEnabled(false);
    // As with moving away, a frame has to pass while the trigger is off for the overlap to count
    // as ended.
    frames(1);
    trigger.setEnabled(true);
    frames(1);
    EXPECT_EQ(toolLog.touched.size(), 3u) << "re-enabled inside: it begins again";
    tool.setActive(false);
    frames(1);
    // The inactive tool's sphere is no longer counted, which leaves the tooth's mesh collider.
    EXPECT_EQ(runtime.physics().colliderCount(), 1);
}

TEST_F(World, TwoSolidCollidersSendNoContacts) {
    GameObject& a = quadAt("A", 0, 0);
    auto& log = a.addComponent<ContactLog>();
    GameObject& b = scene->createObject("B");
    // The sphere sits at the origin and the quad passes through it, so the two do overlap; the log
    // stays empty because neither is a trigger.
    b.addComponent<engine::SphereCollider>(1.0f);
    frames(2);
    EXPECT_TRUE(log.touched.empty());
}

TEST_F(World, ATorqueTurnsABodyOfMassZero) {
    GameObject& holder = scene->createObject("Holder");
    auto& body = holder.addComponent<engine::Rigidbody>();
    body.state().useGravity = false;
    // Mass zero is raised to a small positive value, so the torque gives a finite but huge spin
    // that the angular clamp then limits.
    body.setMass(0);
    EXPECT_GT(body.mass(), 0.0f);
    body.AddTorque({0, -1, 0});
    frames(1);
    EXPECT_LT(body.angularVelocity().y, 0.0f);
    EXPECT_GE(body.angularVelocity().y, -body.state().maxAngularVelocity - 1e-4f) << "clamped";
    // The turn must also reach the object's transform, not just the body's own state.
    EXPECT_NE(holder.transform().eulerAngles().y, 0.0f);
}
