// Activation event lists: when each runs, named handlers on other objects, failures, and cloning.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "presentation/EnableDisableEvents.h"

using engine::GameObject;

namespace {

// Records what the activation and deactivation lists of EnableDisableEvents call, and in which
// order. Code listeners and the named handlers of a Receiver append to one shared log, which each
// test compares with an exact sequence. The events() helper fills both lists while the popup is
// inactive, so a test decides when the first activation happens.
constexpr double kFrame = 0.02;

// Offers Show and Hide as named messages. The object's name is read when the message arrives, so a
// renamed clone logs its new name.
struct Receiver : engine::Cloneable<Receiver, engine::Behaviour> {
    // Must be set before a message arrives, because the handlers use it without a check.
    std::vector<std::string>* log = nullptr;
    void onCreate() override {
        DefineMessage("Show", [this] { log->push_back(gameObject().name() + ".Show"); });
        DefineMessage("Hide", [this] { log->push_back(gameObject().name() + ".Hide"); });
    }
};

struct EventsScene : ::testing::Test {
    std::vector<std::string> log; // before the runtime: its teardown still runs the disable lists
    engine::Runtime rt;
    engine::Scene& s = rt.scenes().createScene("S");
    GameObject& popup = s.createObject("Popup");
    GameObject& target = s.createObject("Target", &popup);

    void SetUp() override { target.addComponent<Receiver>().log = &log; }
    EnableDisableEvents& events() {
        // Adding the behaviour to an inactive object leaves time to fill the lists before the
        // first enable.
        popup.setActive(false);
        auto& e = popup.addComponent<EnableDisableEvents>();
        e._onEnableEvent.AddListener([this] { log.push_back("enable"); });
        e._onDisableEvent.AddListener([this] { log.push_back("disable"); });
        e._onEnableEvent.AddNamedHandler(target, "Show");
        e._onDisableEvent.AddNamedHandler(target, "Hide");
        return e;
    }
};

} // namespace

TEST_F(EventsScene, EachActivationAndDeactivationRunsItsList) {
    EnableDisableEvents& e = events();
    popup.setActive(true);
    popup.setActive(false);
    popup.setActive(true);
    rt.frame(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"enable", "Target.Show", "disable", "Target.Hide", "enable",
                                             "Target.Show"}));
    log.clear();
    // The popup stays active here, so the disable list runs because of the behaviour's own switch.
    e.setEnabled(false);
    EXPECT_EQ(log, (std::vector<std::string>{"disable", "Target.Hide"})) << "disabling the behaviour too";
    log.clear();
    // Enabled again first, so that the destruction has an enabled behaviour to disable.
    e.setEnabled(true);
    engine::Destroy(popup);
    rt.frame(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"enable", "Target.Show", "disable", "Target.Hide"}))
        << "and its destruction";
}

TEST_F(EventsScene, AGoneTargetOrAnUnknownHandlerIsLoggedAndTheRestStillRuns) {
    EnableDisableEvents& e = events();
    GameObject& other = s.createObject("Other");
    e._onEnableEvent.AddNamedHandler(other, "Nope");
    GameObject& gone = s.createObject("Gone");
    e._onEnableEvent.AddNamedHandler(gone, "Show");
    e._onEnableEvent.AddNamedHandler(target, "Show");
    engine::Destroy(gone);
    // Destruction is carried out by the frame, so the target is really gone before activation.
    rt.frame(kFrame);
    engine::LogCapture capture;
    popup.setActive(true);
    // One error for Other, which has no "Nope" handler, and one for the destroyed Gone. The second
    // Target.Show was added after both, so its presence shows that the list carried on.
    EXPECT_EQ(capture.errorCount(), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"enable", "Target.Show", "Target.Show"}));
}

TEST_F(EventsScene, ACloneCallsItsOwnCopyOfATargetInside) {
    // The object's own receiver comes first, so it is ready when the activation list runs.
    GameObject& dialog = s.createObject("Dialog");
    // The original is never activated, so whatever reaches the log comes from the copy.
    dialog.setActive(false);
    dialog.addComponent<Receiver>().log = &log;
    auto& e = dialog.addComponent<EnableDisableEvents>();
    e._onEnableEvent.AddNamedHandler(dialog, "Show");
    e._onEnableEvent.AddListener([this] { log.push_back("code callback"); });

    GameObject& copy = engine::Instantiate(dialog);
    copy.setName("Copy");
    // Renamed before activation: a handler still bound to the original would log "Dialog.Show"
    // instead.
    copy.setActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"Copy.Show"})) << "code callbacks stay with the original";
}
