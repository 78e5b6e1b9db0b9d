#include <gtest/gtest.h>

#include "support/UiTestSupport.h"

using namespace ui_test;
using engine::UIRect;

namespace {

void expectRect(const UIRect& r, glm::vec2 min, glm::vec2 max, const std::string& what) {
    EXPECT_NEAR(r.min.x, min.x, 1e-3f) << what;
    EXPECT_NEAR(r.min.y, min.y, 1e-3f) << what;
    EXPECT_NEAR(r.max.x, max.x, 1e-3f) << what;
    EXPECT_NEAR(r.max.y, max.y, 1e-3f) << what;
}

const Box kCentre{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {0, 0}};
const Box kTopRight{{1, 1}, {1, 1}, {1, 1}, {200, 80}, {-10, -20}};
const Box kBottomStrip{{0, 0}, {1, 0}, {0.5f, 0}, {-40, 120}, {0, 30}};
const Box kInCorner{{0, 0}, {0, 0}, {0, 0}, {50, 40}, {5, 5}};

} // namespace

TEST(UiLayout, CanvasScaleFollowsTheScreen) {
    struct Case {
        int w, h;
        float match, scale;
    } cases[] = {
        {720, 1280, 0.5f, 1.0f},  {1440, 2560, 0.5f, 2.0f}, {1080, 1280, 0.0f, 1.5f},
        {1080, 1280, 1.0f, 1.0f}, {1280, 720, 0.5f, 1.0f}, // twice as wide, half as tall: log blend gives 1
    };
    for (const auto& c : cases) {
        UiScene ui(c.w, c.h);
        ui.canvas.setMatchWidthOrHeight(c.match);
        EXPECT_NEAR(ui.canvas.scaleFactor(), c.scale, 1e-4f) << c.w << "x" << c.h << " match " << c.match;
        EXPECT_NEAR(ui.canvas.size().x * c.scale, static_cast<float>(c.w), 1e-2f);
    }
}

// Anchors, pivots and sizes at a portrait screen of the reference size, the same at twice the pixels, and a
// landscape screen where the canvas is wider than the reference.
TEST(UiLayout, RectanglesAtTwoScreenSizes) {
    struct Case {
        const char* name;
        int w, h;
        glm::vec2 min, max; // screen pixels
    } cases[] = {
        {"centre", 720, 1280, {310, 590}, {410, 690}},
        {"centre", 1440, 2560, {620, 1180}, {820, 1380}},
        {"centre", 1280, 720, {590, 310}, {690, 410}},
        {"topRight", 720, 1280, {510, 1180}, {710, 1260}},
        {"topRight", 1440, 2560, {1020, 2360}, {1420, 2520}},
        {"topRight", 1280, 720, {1070, 620}, {1270, 700}},
        {"bottomStrip", 720, 1280, {20, 30}, {700, 150}},
        {"bottomStrip", 1440, 2560, {40, 60}, {1400, 300}},
        {"bottomStrip", 1280, 720, {20, 30}, {1260, 150}},
        {"inCorner", 720, 1280, {515, 1185}, {565, 1225}},
        {"inCorner", 1440, 2560, {1030, 2370}, {1130, 2450}},
    };
    for (const auto& c : cases) {
        UiScene ui(c.w, c.h);
        auto& topRight = ui.box("topRight", kTopRight);
        ui.box("centre", kCentre);
        ui.box("bottomStrip", kBottomStrip);
        ui.box("inCorner", kInCorner, &topRight);
        engine::GameObject* o = ui.canvasObject.findChild(c.name);
        if (!o) o = topRight.findChild(c.name);
        ASSERT_NE(o, nullptr);
        expectRect(rectOf(*o).screenRect(), c.min, c.max, std::string(c.name) + " at " + std::to_string(c.w));
    }
}

TEST(UiLayout, ScreenResizeKeepsAnchoredPositionAndMovesLocalPosition) {
    UiScene ui;
    auto& corner = rectOf(ui.box("corner", kTopRight));
    EXPECT_FLOAT_EQ(corner.transform().localPosition().x, 360 - 10);
    engine::Screen::set(1280, 720); // canvas becomes 1280 x 720
    EXPECT_EQ(corner.anchoredPosition(), glm::vec2(-10, -20));
    EXPECT_FLOAT_EQ(corner.transform().localPosition().x, 640 - 10);
    EXPECT_FLOAT_EQ(corner.transform().localPosition().y, 360 - 20);
}

TEST(UiLayout, MovingTheTransformMovesTheRectangle) {
    UiScene ui;
    auto& rt = rectOf(ui.box("panel", kCentre));
    // A position tween writes the local position; the layout takes it as a new anchored position.
    rt.transform().setLocalPosition({50, -30, 7});
    EXPECT_EQ(rt.anchoredPosition(), glm::vec2(50, -30));
    expectRect(rt.screenRect(), {360, 560}, {460, 660}, "moved");
    EXPECT_FLOAT_EQ(rt.transform().localPosition().z, 7); // depth is left alone

    rt.setAnchoredPosition({0, 0});
    EXPECT_EQ(rt.transform().localPosition(), glm::vec3(0, 0, 7));
    // A changed anchor keeps the anchored position, so the local position follows the anchor.
    rt.setAnchors({0, 0.5f}, {0, 0.5f});
    EXPECT_FLOAT_EQ(rt.transform().localPosition().x, -360);
}

TEST(UiLayout, ScaleShrinksTheRectangleAndItsChildrenAboutThePivot) {
    UiScene ui;
    auto& panel = ui.box("panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200}, {0, 0}});
    auto& child = ui.box("child", {{0, 0}, {0, 0}, {0, 0}, {100, 50}, {0, 0}}, &panel);
    expectRect(rectOf(child).screenRect(), {160, 540}, {260, 590}, "unscaled child");

    panel.transform().setLocalScale({0.5f, 0.5f, 1});
    expectRect(rectOf(panel).screenRect(), {260, 590}, {460, 690}, "half panel");
    expectRect(rectOf(child).screenRect(), {260, 590}, {310, 615}, "child of half panel");
    EXPECT_EQ(rectOf(panel).size(), glm::vec2(400, 200)); // the layout size itself is unscaled

    panel.transform().setLocalScale({0, 0, 1}); // a closed pop-in panel catches no taps
    EXPECT_FALSE(rectOf(child).containsScreenPoint({200, 560}));

    // A mirrored rectangle still reports min below max.
    panel.transform().setLocalScale({-1, 1, 1});
    expectRect(rectOf(panel).screenRect(), {160, 540}, {560, 740}, "mirrored");
}

TEST(UiLayout, ObjectsOutsideACanvasUseTheScreen) {
    UiScene ui;
    engine::GameObject& loose = ui.scene.createObject("loose");
    auto& rt = loose.addComponent<engine::RectTransform>();
    rt.setAnchors({0, 0}, {0, 0});
    rt.setPivot({0, 0});
    rt.setSizeDelta({10, 10});
    expectRect(rt.screenRect(), {0, 0}, {10, 10}, "loose");
    EXPECT_EQ(rt.canvas(), nullptr);
}

// The one-pass placement a scene build uses lands where the three setters in turn do: fresh, under a
// scaled and nested parent, and after a tween moved the object.
TEST(UiLayout, PlacementInOnePassMatchesTheSettersInTurn) {
    struct Case {
        const char* name;
        Box parent, box;
        bool scaledParent, movedFirst;
    } cases[] = {
        {"fresh in the canvas", kCentre, kTopRight, false, false},
        {"strip in a scaled parent", kTopRight, kBottomStrip, true, false},
        {"moved by a tween first", kCentre, kInCorner, false, true},
        {"both", kBottomStrip, kTopRight, true, true},
    };
    for (const Case& c : cases) {
        UiScene ui;
        engine::GameObject& parent = ui.box("parent", c.parent);
        if (c.scaledParent) parent.transform().setLocalScale({0.5f, 2.0f, 1});
        engine::RectTransform* rects[2];
        for (engine::RectTransform*& rt : rects) {
            rt = &ui.scene.createObject("child", &parent).addComponent<engine::RectTransform>();
            if (c.movedFirst) rt->transform().setLocalPosition({13, -7, 0});
        }
        rects[0]->setAnchors(c.box.anchorMin, c.box.anchorMax);
        rects[0]->setSizeDelta(c.box.size);
        rects[0]->setAnchoredPosition(c.box.position);
        rects[1]->setPlacement(c.box.anchorMin, c.box.anchorMax, c.box.size, c.box.position);
        expectRect(rects[1]->screenRect(), rects[0]->screenRect().min, rects[0]->screenRect().max, c.name);
        EXPECT_EQ(rects[1]->transform().localPosition(), rects[0]->transform().localPosition()) << c.name;
        EXPECT_EQ(rects[1]->anchoredPosition(), rects[0]->anchoredPosition()) << c.name;
    }
}
