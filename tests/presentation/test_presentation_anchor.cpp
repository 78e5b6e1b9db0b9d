// Screen-anchored and screen-scaled objects: the anchor table through a perspective camera, the R key,
// activation, and the screen-width scale and the orthographic camera's world size.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "presentation/MySetAnchor.h"
#include "presentation/Set_Achor_Screen.h"

using engine::GameObject;

namespace {

constexpr double kFrame = 0.02;

// Members are built in the order they are declared, and the scene, camera object and camera are
// references into rt, so rt has to stay first.
struct AnchorScene : ::testing::Test {
    engine::Runtime rt;
    engine::Scene& s = rt.scenes().createScene("S");
    GameObject& cameraObject = s.createObject("Main Camera");
    engine::Camera& camera = cameraObject.addComponent<engine::Camera>();
    // 60 degrees vertical on a 720 x 1280 screen: at depth 10 the view is 2 * 10 tan 30 high.
    const float halfHeight = 10.0f * std::tan(glm::radians(30.0f));
    // The width follows from the aspect ratio: a half height of about 5.774 gives a half width of
    // about 3.248.
    const float halfWidth = halfHeight * 720.0f / 1280.0f;

    void SetUp() override {
        engine::Screen::set(720, 1280);
        // The tag is what makes this the main camera for the anchors; tests that need no main
        // camera just take it away.
        cameraObject.setTag("MainCamera");
        cameraObject.transform().setPosition({1, 2, 3});
    }
    // The screen size is global and one test changes it, so it is put back for whatever runs next.
    void TearDown() override { engine::Screen::set(720, 1280); }

    // An inactive object with the anchor, so the test sets the field before the first placement.
    MySetAnchor& anchored(MyAnchorPoint point, GameObject* parent = nullptr) {
        GameObject& o = s.createObject("Anchored", parent);
        o.setActive(false);
        auto& a = o.addComponent<MySetAnchor>();
        a._MyAnchorPoint = point;
        return a;
    }
    // Maps a viewport from 0..1 to -1..1 and steps out from a camera that is not rotated. With the
    // camera at (1, 2, 3), viewport (1, 1) gives about (4.248, 7.774, 13).
    glm::vec3 expectedAt(glm::vec2 viewport, glm::vec3 cameraPos) const {
        return cameraPos + glm::vec3((viewport.x * 2 - 1) * halfWidth, (viewport.y * 2 - 1) * halfHeight, 10);
    }
};

void expectNear(const glm::vec3& a, const glm::vec3& b, const char* what) {
    EXPECT_NEAR(glm::length(a - b), 0.0f, 1e-3f) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ")";
}

} // namespace

TEST_F(AnchorScene, EveryAnchorSitsTenUnitsInFrontOfTheMainCameraAtItsScreenPoint) {
    struct Case {
        MyAnchorPoint point;
        const char* name;
        glm::vec2 viewport;
    } cases[] = {
        {MyAnchorPoint::LeftBottom, "LeftBottom", {0, 0}},
        {MyAnchorPoint::RightBottom, "RightBottom", {1, 0}},
        {MyAnchorPoint::TopLeft, "TopLeft", {0, 1}},
        {MyAnchorPoint::TopRight, "TopRight", {1, 1}},
        {MyAnchorPoint::CenterBottom, "CenterBottom", {0.5f, 0}},
        {MyAnchorPoint::CenterTop, "CenterTop", {0.5f, 1}},
        {MyAnchorPoint::CenterLeft, "CenterLeft", {0, 0.5f}},
        {MyAnchorPoint::CenterRight, "CenterRight", {1, 0.5f}},
        {MyAnchorPoint::Center, "Center", {0.5f, 0.5f}},
    };
    // Under a moved, scaled parent, so a local write instead of a world one shows.
    GameObject& parent = s.createObject("Canvas");
    // For Center the right world point is (1, 2, 13). Written as a local position under this
    // parent it would land at (-2, 11, 27), far outside the tolerance.
    parent.transform().setPosition({-4, 7, 1});
    parent.transform().setLocalScale({2, 2, 2});
    for (const Case& c : cases) {
        EXPECT_EQ(MySetAnchor::ViewportPoint(c.point), c.viewport) << c.name;
        MySetAnchor& a = anchored(c.point, &parent);
        a.gameObject().setActive(true);
        expectNear(a.transform().position(), expectedAt(c.viewport, {1, 2, 3}), c.name);
    }
}

TEST_F(AnchorScene, PlacedAgainOnActivationAndOnTheRKeyOnly) {
    engine::ScriptedInput input;
    // Script times are frame numbers, so the number of rt.frame calls below matters: three for the
    // first placement, two without a key, and the sixth sees R go down.
    ASSERT_TRUE(input.load("6 key-down R\n7 key-up R\n").ok);
    rt.setInputSource(&input);
    MySetAnchor& a = anchored(MyAnchorPoint::TopRight);
    a.gameObject().setActive(true);
    for (int i = 0; i < 3; ++i) rt.frame(kFrame);
    expectNear(a.transform().position(), expectedAt({1, 1}, {1, 2, 3}), "first placement");

    cameraObject.transform().setPosition({0, 0, 0});
    rt.frame(kFrame); // frames 4 and 5: no key, the object stays where it was
    rt.frame(kFrame);
    expectNear(a.transform().position(), expectedAt({1, 1}, {1, 2, 3}), "without R");
    rt.frame(kFrame);
    expectNear(a.transform().position(), expectedAt({1, 1}, {0, 0, 0}), "on R");

    cameraObject.transform().setPosition({5, 0, 0});
    a.gameObject().setActive(false);
    // No frame runs between this and the check, so the placement has to happen during activation
    // itself.
    a.gameObject().setActive(true);
    expectNear(a.transform().position(), expectedAt({1, 1}, {5, 0, 0}), "on activation");
}

TEST_F(AnchorScene, WithoutAMainCameraTheObjectStaysAndAnErrorIsLogged) {
    cameraObject.setTag("Untagged");
    engine::LogCapture capture;
    MySetAnchor& a = anchored(MyAnchorPoint::Center);
    // Set while the object is still inactive, so the activation that follows has a position it
    // could wrongly overwrite.
    a.transform().setPosition({9, 9, 9});
    a.gameObject().setActive(true);
    rt.frame(kFrame);
    EXPECT_EQ(a.transform().position(), glm::vec3(9, 9, 9));
    EXPECT_GE(capture.errorCount(), 1);
}

TEST_F(AnchorScene, ScreenWidthScaleIsTakenAtEachActivation) {
    engine::Screen::set(400, 800);
    GameObject& o = s.createObject("Backdrop");
    o.addComponent<Set_Achor_Screen>();
    // The object is active when the component is added, so the scale is taken at once, without a
    // frame. The width of 400 goes to all three axes and the height of 800 is not used.
    EXPECT_EQ(o.transform().localScale(), glm::vec3(400, 400, 400));

    engine::Screen::set(1080, 1920);
    rt.frame(kFrame);
    EXPECT_EQ(o.transform().localScale(), glm::vec3(400, 400, 400)) << "not every frame";
    o.setActive(false);
    o.setActive(true);
    EXPECT_EQ(o.transform().localScale(), glm::vec3(1080, 1080, 1080));
}

TEST_F(AnchorScene, WorldSizeOfAnOrthographicCameraOnTheOrigin) {
    camera.projection = engine::CameraProjection::Orthographic;
    camera.orthographicSize = 5.0f;
    cameraObject.transform().setPosition({0, 0, -10});
    // The orthographic size is half the visible height, so 5 gives 10 units, and the width is 10 *
    // 720 / 1280 = 5.625.
    EXPECT_NEAR(Set_Achor_Screen::GetScreenToWorldHeight(), 10.0f, 1e-4f);
    EXPECT_NEAR(Set_Achor_Screen::GetScreenToWorldWidth(), 10.0f * 720.0f / 1280.0f, 1e-4f);

    cameraObject.setTag("Untagged");
    // Opened after the successful calls, so the single error counted is the one from the call
    // without a main camera, which returns 0.
    engine::LogCapture capture;
    EXPECT_EQ(Set_Achor_Screen::GetScreenToWorldHeight(), 0.0f);
    EXPECT_EQ(capture.errorCount(), 1);
}
