// Camera components: rays through screen pixels, viewport round trips, viewport rects and the main camera.
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

using namespace engine;

namespace {

// Members are initialised in declaration order: the runtime first, then the scene it owns, the
// object and its camera. The references stay valid only while runtime lives, so reordering these
// lines would bind them to something not yet built.
struct Cameras : ::testing::Test {
    Runtime runtime;
    Scene& scene = runtime.scenes().createScene("S");
    GameObject& object = scene.createObject("Camera");
    Camera& camera = object.addComponent<Camera>();

    // The pose is moved and turned on two axes, so a camera that ignored position or rotation
    // could not pass by chance.
    void SetUp() override {
        Screen::set(720, 1280);
        object.transform().setPosition({1, 4, -6});
        object.transform().setRotation(glm::angleAxis(glm::radians(20.0f), glm::vec3(1, 0, 0)) *
                                       glm::angleAxis(glm::radians(-30.0f), glm::vec3(0, 1, 0)));
    }
    // Screen keeps its size in static state, so a test that changes it, as the aspect test does,
    // would otherwise leak into later tests.
    void TearDown() override { Screen::set(720, 1280); }
};

TEST_F(Cameras, RayThroughTheScreenCentreGoesAlongForward) {
    for (CameraProjection projection : {CameraProjection::Perspective, CameraProjection::Orthographic}) {
        camera.projection = projection;
        // (360, 640) is half of 720 by 1280, the middle pixel of the full-screen view.
        const Ray ray = camera.ScreenPointToRay({360, 640});
        EXPECT_NEAR(glm::length(ray.direction - object.transform().forward()), 0.0f, 1e-5f);
        // Rays start on the near plane, not at the camera position, and this holds for both
        // projections.
        const glm::vec3 onNear =
            object.transform().position() + object.transform().forward() * camera.nearClipPlane;
        EXPECT_NEAR(glm::length(ray.origin - onNear), 0.0f, 1e-4f);
    }
}

TEST_F(Cameras, ViewportAndScreenRoundTrips) {
    for (CameraProjection projection : {CameraProjection::Perspective, CameraProjection::Orthographic}) {
        camera.projection = projection;
        // The whole vector is compared after the round trip, so the third component has to survive
        // as well as the two viewport coordinates. (1, 0) is a corner of the viewport.
        for (const glm::vec3 v :
             {glm::vec3(0.5f, 0.5f, 3.0f), glm::vec3(0.1f, 0.9f, 12.0f), glm::vec3(1, 0, 0.5f)}) {
            const glm::vec3 world = camera.ViewportToWorldPoint(v);
            EXPECT_NEAR(glm::length(camera.WorldToViewportPoint(world) - v), 0.0f, 1e-4f);
            const glm::vec3 screen = camera.WorldToScreenPoint(world);
            EXPECT_NEAR(glm::length(camera.ScreenToWorldPoint(screen) - world), 0.0f, 1e-3f);
        }
    }
}

TEST_F(Cameras, ViewportRectAndRenderTextureSetTheAspectAndPixelMapping) {
    camera.rect = {0.5f, 0.0f, 0.5f, 0.5f};
    // Half of 720 over half of 1280 gives 0.5625, the same as the full screen. The aspect alone
    // cannot show that the rect is used; the ray below does.
    EXPECT_FLOAT_EQ(camera.aspect(), 360.0f / 640.0f);
    // The centre of the lower right quarter is the centre of this camera's view.
    const Ray ray = camera.ScreenPointToRay({540, 320});
    EXPECT_NEAR(glm::length(ray.direction - object.transform().forward()), 0.0f, 1e-5f);

    camera.rect = {};
    camera.targetTexture = "RT_Paint";
    // With a target texture the size comes from the texture: 256 / 128 = 2, and the later Screen
    // change must not matter.
    camera.targetTextureSize = {256, 128};
    EXPECT_FLOAT_EQ(camera.aspect(), 2.0f);
    Screen::set(1000, 1000);
    EXPECT_FLOAT_EQ(camera.aspect(), 2.0f);
}

TEST_F(Cameras, CullingMaskPicksLayers) {
    EXPECT_TRUE(camera.drawsLayer(13));
    camera.cullingMask = 1u << 9;
    EXPECT_TRUE(camera.drawsLayer(9));
    EXPECT_FALSE(camera.drawsLayer(0));
    // Bits built from 1u run from 0 to 31. Layer 32 has no bit and must give false, although
    // shifting a 32-bit value by 32 is undefined in C++.
    EXPECT_FALSE(camera.drawsLayer(32));
}

TEST_F(Cameras, MainIsTheFirstEnabledCameraOnAnActiveObjectTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    GameObject& hidden = scene.createObject("Hidden");
    hidden.setTag("MainCamera");
    hidden.addComponent<Camera>();
    // Hidden has the tag and an enabled camera but an inactive object; Off below has an active
    // object but a disabled camera. Each fails exactly one condition.
    hidden.setActive(false);
    GameObject& off = scene.createObject("Off");
    off.setTag("MainCamera");
    off.addComponent<Camera>().setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    object.setTag("MainCamera");
    EXPECT_EQ(Camera::main(), &camera);
}

} // namespace
