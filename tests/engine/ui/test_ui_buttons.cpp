/*
 * Checks what makes a UI button click, which of several overlapping objects takes a tap, and how a
 * button's handlers behave when they fail, vanish or are copied. Input reaches a button by one of
 * three routes: a frame-stamped script played while the scene runs frames, press and release
 * states handed straight to the event system, or a direct Click call. Listeners write each click
 * into a shared log or a counter, which the test then compares with the expected result. Scripted
 * taps need an event system in the scene, while direct calls do not.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIRaycaster.h"
#include "support/UiTestSupport.h"

using namespace ui_test;
using engine::Button;
using engine::GameObject;

namespace {

// Screen (260,590)-(460,690) on the reference screen; the centre is (360,640).
const Box kButtonBox{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}};
const glm::vec2 kCentre{360, 640};

// Collects the names of clicked buttons in click order. The listeners capture this object's
// address, so it must stay in place for as long as its buttons can be clicked.
struct ClickLog {
    std::vector<std::string> clicks;
    // Without a parent the button goes onto the scene's own canvas. The name is captured by value
    // because the listener outlives this call.
    Button& button(UiScene& ui, const std::string& name, GameObject* parent = nullptr) {
        auto& b = ui.box(name, kButtonBox, parent).addComponent<Button>();
        b.onClick.AddListener([this, name] { clicks.push_back(name); });
        return b;
    }
};

// Stands in for a handler object. The message is bound to this instance in onCreate, so a copied
// Menu has to bind its own for its clicks to raise its own count.
struct Menu : engine::Cloneable<Menu, engine::Behaviour> {
    int plays = 0;
    void onCreate() override {
        DefineMessage("PlayBtn", [this] { ++plays; });
    }
};

} // namespace

// A click needs both the press and the release over the button; what happens in between does not
// matter. Leaving to (10,10) and returning to (360,640) before the release therefore gives 1,
// while pressing at (10,10) and releasing on the button gives 0. A cancelled touch gives no click,
// even though it never left the button.
TEST(UiButton, PressAndReleaseOverTheButtonClicks) {
    struct Case {
        const char* name;
        // Each script line starts with the frame in which its event happens. Two events may share
        // a frame, as in the one-frame mouse click, and neither may be lost.
        const char* script;
        int clicks;
    } cases[] = {
        {"touch", "1 touch-down 0 360 640\n3 touch-up 0\n", 1},
        {"touch moving inside", "1 touch-down 0 300 600\n2 touch-move 0 450 680\n3 touch-up 0\n", 1},
        {"mouse", "1 pointer-down 360 640\n2 pointer-up\n", 1},
        {"mouse in one frame", "1 pointer-down 360 640\n1 pointer-up\n", 1},
        {"released elsewhere", "1 touch-down 0 360 640\n2 touch-move 0 10 10\n3 touch-up 0\n", 0},
        {"left and came back",
         "1 touch-down 0 360 640\n2 touch-move 0 10 10\n3 touch-move 0 360 640\n4 touch-up 0\n", 1},
        {"pressed elsewhere", "1 touch-down 0 10 10\n2 touch-move 0 360 640\n3 touch-up 0\n", 0},
        {"cancelled", "1 touch-down 0 360 640\n3 touch-cancel 0\n", 0},
        {"two taps", "1 touch-down 0 360 640\n2 touch-up 0\n4 touch-down 0 360 640\n5 touch-up 0\n", 2},
    };
    for (const auto& c : cases) {
        // A new scene and log for each case keep a held press or an earlier click from leaking
        // into the next one.
        UiScene ui;
        ui.scene.createObject("EventSystem").addComponent<engine::UIEventSystem>();
        ClickLog log;
        log.button(ui, "Play");
        ui.play(c.script);
        // Six frames go past the latest event in the table, which is in frame 5.
        ui.frames(6);
        EXPECT_EQ(static_cast<int>(log.clicks.size()), c.clicks) << c.name;
    }
}

// The UI reads touches without consuming them, so game code polling the input still sees the
// phases of a touch that also clicks a button.
TEST(UiButton, APressOnAButtonIsStillARawTouch) {
    UiScene ui;
    ui.scene.createObject("EventSystem").addComponent<engine::UIEventSystem>();
    ClickLog log;
    log.button(ui, "Play");
    ui.play("1 touch-down 0 360 640\n2 touch-up 0\n");
    ui.frames(1);
    // Stops the test here if there is no touch, since the next line reads touch 0.
    ASSERT_EQ(engine::Input::touchCount(), 1);
    EXPECT_EQ(engine::Input::getTouch(0).phase, engine::TouchPhase::Began);
    ui.frames(1);
    EXPECT_EQ(engine::Input::getTouch(0).phase, engine::TouchPhase::Ended);
    EXPECT_EQ(log.clicks.size(), 1u);
}

// A named handler is resolved when the click happens, not when it is added. A missing message or a
// destroyed target is logged, and Click still returns true; it returns false once the button is
// not interactable.
TEST(UiButton, NamedHandlersCallTheTargetsMessage) {
    UiScene ui;
    GameObject& handler = ui.scene.createObject("UIHandler");
    Menu& menu = handler.addComponent<Menu>();
    auto& button = ui.box("Play", kButtonBox).addComponent<Button>();
    button.AddNamedHandler(handler, "PlayBtn");
    // Adding an unknown name is accepted. It shows up in the log only on the click, and it must
    // not keep PlayBtn from running.
    button.AddNamedHandler(handler, "NoSuchHandler");
    engine::LogCapture log;
    EXPECT_TRUE(button.Click());
    EXPECT_EQ(menu.plays, 1);
    EXPECT_TRUE(log.contains("NoSuchHandler"));

    // This takes menu with it, so that reference is not read again below.
    engine::Destroy(handler);
    ui.frames(1);
    EXPECT_TRUE(button.Click()); // a gone target is logged, not a crash
    EXPECT_TRUE(log.contains("is gone"));

    button.setInteractable(false);
    EXPECT_FALSE(button.Click());
}

// Each listener's exception is caught separately: the first one throws, yet the second still
// raises the counter to 1.
TEST(UiButton, AFailingHandlerDoesNotStopTheOthers) {
    UiScene ui;
    auto& button = ui.box("Play", kButtonBox).addComponent<Button>();
    int after = 0;
    button.onClick.AddListener([] { throw std::runtime_error("boom"); });
    button.onClick.AddListener([&] { ++after; });
    engine::LogCapture log;
    button.Click();
    EXPECT_EQ(after, 1);
    // Exactly one error: the exception is reported once, and the listener that succeeded adds
    // nothing.
    EXPECT_EQ(log.errorCount(), 1);
}

// Which button, if any, a tap at the centre clicks, with another object drawn over or beside "Under".
TEST(UiButton, HitTestingFollowsDrawingOrder) {
    enum class Setup {
        Alone,
        LaterSibling,
        LaterSiblingInactive,
        CoveredByPanel,
        PanelNotATarget,
        NotInteractable,
        ParentInactive,
        CoveredByDisabledButton,
        LabelInside,
        HigherCanvasEarlierInHierarchy,
        LowerCanvasLaterInHierarchy,
        EqualCanvasLaterInHierarchy,
        DisabledCanvasOnTop,
        DisabledImageOnTop,
        ChildOfLaterPanel
    };
    struct Case {
        Setup setup;
        const char* clicked; // "" for no click
    } cases[] = {
        {Setup::Alone, "Under"},
        {Setup::LaterSibling, "Over"},
        {Setup::LaterSiblingInactive, "Under"},
        {Setup::CoveredByPanel, ""},
        {Setup::PanelNotATarget, "Under"},
        {Setup::NotInteractable, ""},
        {Setup::ParentInactive, ""},
        {Setup::CoveredByDisabledButton, ""},
        {Setup::LabelInside, "Under"},
        {Setup::HigherCanvasEarlierInHierarchy, "Over"},
        {Setup::LowerCanvasLaterInHierarchy, "Under"},
        {Setup::EqualCanvasLaterInHierarchy, "Over"},
        {Setup::DisabledCanvasOnTop, "Under"},
        {Setup::DisabledImageOnTop, "Under"},
        {Setup::ChildOfLaterPanel, "Over"},
    };
    // Position in the table, printed on failure because the enum value has no readable name; case
    // 3 is CoveredByPanel.
    int n = 0;
    for (const auto& c : cases) {
        UiScene ui;
        ClickLog log;
        // Adds a second canvas whose sort order competes with the scene's own. By the table, 5
        // wins, -1 loses although it is created later, and at 0 the later canvas wins.
        auto otherCanvas = [&](int sortOrder) -> GameObject& {
            GameObject& o = ui.scene.createObject("Canvas2");
            o.addComponent<engine::Canvas>().setSortOrder(sortOrder);
            o.addComponent<engine::RectTransform>();
            return o;
        };
        // Anchors from (0,0) to (1,1) with zero extra size stretch the panel over its whole
        // parent. It carries an image but no button, so when it is hit first the tap clicks
        // nothing, even though it is half transparent.
        auto fullPanel = [&](GameObject* parent = nullptr) -> GameObject& {
            GameObject& p = ui.box("Panel", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, parent);
            p.addComponent<engine::Image>().setColor({0, 0, 0, 0.5f});
            return p;
        };
        // Handled ahead of the switch so that this Over is created before Under. The switch then
        // has nothing to add for it, nor for Alone, and both end in the default branch.
        if (c.setup == Setup::HigherCanvasEarlierInHierarchy) log.button(ui, "Over", &otherCanvas(5));
        Button& under = log.button(ui, "Under");
        switch (c.setup) {
        case Setup::LaterSibling: log.button(ui, "Over"); break;
        case Setup::LaterSiblingInactive: log.button(ui, "Over").gameObject().setActive(false); break;
        case Setup::CoveredByPanel: fullPanel(); break;
        case Setup::PanelNotATarget:
            fullPanel().getComponent<engine::Image>()->setRaycastTarget(false);
            break;
        case Setup::NotInteractable: under.setInteractable(false); break;
        case Setup::ParentInactive: ui.canvasObject.setActive(false); break;
        case Setup::CoveredByDisabledButton: log.button(ui, "Over").setInteractable(false); break;
        // The label has the same 200 x 100 box as its button and covers it completely, but a tap
        // on it must still click the button.
        case Setup::LabelInside:
            ui.box("Label", kButtonBox, &under.gameObject()).addComponent<engine::Text>("PLAY");
            break;
        case Setup::LowerCanvasLaterInHierarchy: log.button(ui, "Over", &otherCanvas(-1)); break;
        case Setup::EqualCanvasLaterInHierarchy: log.button(ui, "Over", &otherCanvas(0)); break;
        // With sort order 9 this panel would swallow the tap if a disabled canvas still counted.
        case Setup::DisabledCanvasOnTop: {
            GameObject& top = otherCanvas(9);
            top.getComponent<engine::Canvas>()->setEnabled(false);
            fullPanel(&top);
            break;
        }
        case Setup::DisabledImageOnTop: fullPanel().getComponent<engine::Image>()->setEnabled(false); break;
        // The panel covers Under, but its child button is drawn after it and so comes out on top.
        case Setup::ChildOfLaterPanel: log.button(ui, "Over", &fullPanel()); break;
        default: break;
        }
        engine::UIEventSystem& events =
            ui.scene.createObject("EventSystem").addComponent<engine::UIEventSystem>();
        // Press and then release at the same point, passed in directly so that no frame has to
        // run. The order matters, because the click comes from the release that follows a press.
        events.Process({true, true, false, false, kCentre});
        events.Process({false, false, true, false, kCentre});
        const std::string clicked = log.clicks.empty() ? "" : log.clicks.front();
        EXPECT_EQ(clicked, c.clicked) << "case " << n;
        // Only the first name was compared above, so a tap that also clicked a second button would
        // go unnoticed without this check.
        EXPECT_LE(log.clicks.size(), 1u) << "case " << n;
        ++n;
    }
}

// The raycaster works without an event system. B is created after A in the same place and is drawn
// over it, so it comes first in the list. Elsewhere is moved up by 400 to y 990-1090 and misses
// the centre at y 640.
TEST(UiButton, RaycasterListsTargetsTopMostFirst) {
    UiScene ui;
    ClickLog log;
    log.button(ui, "A");
    GameObject& b = log.button(ui, "B").gameObject();
    log.button(ui, "Elsewhere")
        .gameObject()
        .getComponent<engine::RectTransform>()
        ->setAnchoredPosition({0, 400});
    const auto hits = engine::UIRaycaster::hitAll(kCentre);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0], &b);
    EXPECT_EQ(hits[1]->name(), "A");
    EXPECT_EQ(engine::UIRaycaster::hit({5, 5}), nullptr);
}

// If both systems handled the same touch, the one tap would be logged twice.
TEST(UiButton, OnlyOneEventSystemWorks) {
    UiScene ui;
    ui.scene.createObject("EventSystem").addComponent<engine::UIEventSystem>();
    ui.scene.createObject("EventSystem2").addComponent<engine::UIEventSystem>();
    ClickLog log;
    log.button(ui, "Play");
    ui.play("1 touch-down 0 360 640\n2 touch-up 0\n");
    ui.frames(3);
    EXPECT_EQ(log.clicks.size(), 1u);
}

// When the named handler's target lies inside the copied tree, the copy's handler points at the
// copied target. Listeners added from code are not carried over.
TEST(UiButton, ACopiedButtonCallsTheCopiedTarget) {
    UiScene ui;
    GameObject& popup = ui.box("Popup", kButtonBox);
    Menu& original = popup.addComponent<Menu>();
    auto& ok = ui.box("Ok", kButtonBox, &popup).addComponent<Button>();
    ok.AddNamedHandler(popup, "PlayBtn");
    int codeClicks = 0;
    ok.onClick.AddListener([&] { ++codeClicks; });

    GameObject& copy = engine::Instantiate(popup);
    // Clicks only the copy: its own Menu counts 1, the original stays at 0, and the lambda added
    // to the original button does not run.
    copy.findChild("Ok")->getComponent<Button>()->Click();
    EXPECT_EQ(copy.getComponent<Menu>()->plays, 1);
    EXPECT_EQ(original.plays, 0);
    EXPECT_EQ(codeClicks, 0);
}
