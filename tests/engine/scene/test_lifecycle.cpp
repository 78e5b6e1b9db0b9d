/*
 * Pins down which hooks behaviours receive, in what order and in which frame, from scene load to
 * destruction. A test hands LoadedScene a builder lambda; loading runs it at once, so the object
 * pointers it fills in are usable as soon as the constructor returns. Probe components then write
 * entries such as "a1.start" to a shared CallLog while frames are stepped by hand. Tests often
 * clear the log just before the step they examine, because an expected list has to match the whole
 * log. Later tests cover cloning, lookup, failing hooks and layer limits.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/World.h"
#include "support/Probe.h"

using engine::GameObject;
using engine::Runtime;
using engine::Scene;
using testing_support::CallLog;
using testing_support::Probe;
using Calls = std::vector<std::string>;

namespace {

// Seconds passed to each frame; the expected call lists count on exactly one physics call per
// frame of this length.
constexpr double kFrame = 0.02;

// A registered scene built by a lambda, loaded the way the game loads its scenes.
struct LoadedScene {
    CallLog log; // outlives the runtime, whose shutdown still reports to it
    Runtime runtime;
    // Registers the builder under index 0 and loads it straight away, so the create and activate
    // calls of the load are already in the log when the constructor returns. The registered lambda
    // keeps this, so the struct must stay at its address for as long as the runtime can run the
    // builder.
    explicit LoadedScene(std::function<void(Scene&, CallLog&)> build) {
        runtime.registry().add(0, "Test", [this, build](Scene& s) { build(s, log); });
        runtime.scenes().LoadScene(0);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) runtime.frame(kFrame);
    }
};

} // namespace

// Hooks are delivered only after the builder has finished: c1 was added while C was still active,
// yet it gets no call because C is inactive by the end. In the same way "off" is created along
// with its active object but not activated.
TEST(Lifecycle, SceneLoadCreatesAndActivatesEachBehaviourBeforeAnyStart) {
    LoadedScene t([](Scene& s, CallLog& log) {
        GameObject& a = s.createObject("A");
        a.addComponent<Probe>(log, "a1");
        a.addComponent<Probe>(log, "a2");
        a.addComponent<Probe>(log, "off").setEnabled(false);
        GameObject& b = s.createObject("B", &a);
        b.addComponent<Probe>(log, "b1");
        GameObject& c = s.createObject("C");
        c.addComponent<Probe>(log, "c1");
        c.setActive(false);
    });
    // Objects go depth first, so B, the child of A, follows all of A's components. Each behaviour
    // gets its create and activate as a pair before the next one is touched.
    EXPECT_EQ(t.log.calls, (Calls{"a1.create", "a1.activate", "a2.create", "a2.activate", "off.create",
                                  "b1.create", "b1.activate"}));
    t.log.clear();
    t.frames(1);
    // Frames work the other way round: one phase runs over all active behaviours before the next
    // phase begins, so b1.start precedes a1.physics.
    EXPECT_EQ(t.log.calls,
              (Calls{"a1.start", "a2.start", "b1.start", "a1.physics", "a2.physics", "b1.physics",
                     "a1.update", "a2.update", "b1.update", "a1.late", "a2.late", "b1.late"}));
}

// Creation happens once per behaviour and waits until its object is first active in the hierarchy,
// which takes its own flag and those of its ancestors.
TEST(Lifecycle, ParentActivationCreatesOnlyWhatWasNeverCreated) {
    GameObject* parent = nullptr;
    GameObject* child = nullptr;
    LoadedScene t([&](Scene& s, CallLog& log) {
        parent = &s.createObject("P");
        parent->addComponent<Probe>(log, "p");
        child = &s.createObject("C", parent);
        child->addComponent<Probe>(log, "c");
        child->setActive(false);
    });
    // Gets p.start out of the way, so that a second start would show up below.
    t.frames(1);
    t.log.clear();

    parent->setActive(false);
    EXPECT_EQ(t.log.calls, (Calls{"p.deactivate"})) << "an inactive child gets no call";
    // Sets only the child's own flag. The create call that this makes due is held back until the
    // parent returns.
    child->setActive(true);
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(t.log.calls.size() == 1) << "nothing happens below an inactive parent";

    t.log.clear();
    parent->setActive(true);
    // P was created at load and gets activate alone; C is active in the hierarchy for the first
    // time and gets both calls, after its parent.
    EXPECT_EQ(t.log.calls, (Calls{"p.activate", "c.create", "c.activate"}));
    t.log.clear();
    t.frames(1);
    EXPECT_EQ(t.log.only("start"), (Calls{"c.start"})) << "p started already and does not start again";

    t.log.clear();
    parent->setActive(false);
    EXPECT_EQ(t.log.calls, (Calls{"c.deactivate", "p.deactivate"})) << "children first";
    EXPECT_TRUE(child->activeSelf()) << "the child's own flag stays";
}

// setActive delivers create and activate synchronously, inside the trigger's update. The update
// pass under way does not pick up the new behaviour, but starts are handled before the late pass,
// so late.start comes ahead of trigger.late and the object takes part in that frame's late pass.
TEST(Lifecycle, ObjectActivatedMidFrameStartsBeforeTheFrameEndsAndUpdatesFromTheNext) {
    GameObject* late = nullptr;
    LoadedScene t([&](Scene& s, CallLog& log) {
        late = &s.createObject("Late");
        late->addComponent<Probe>(log, "late");
        late->setActive(false);
        auto& trigger = s.createObject("Trigger").addComponent<Probe>(log, "trigger");
        trigger.onUpdateDo = [&](Probe&) {
            if (!late->activeSelf()) late->setActive(true);
        };
    });
    // Drops trigger.create and trigger.activate, which the load has logged.
    t.log.clear();
    t.frames(1);
    // Started within the frame it was activated in; its first per-frame call comes next frame.
    EXPECT_EQ(t.log.calls, (Calls{"trigger.start", "trigger.physics", "trigger.update", "late.create",
                                  "late.activate", "late.start", "trigger.late", "late.late"}));
    t.log.clear();
    t.frames(1);
    EXPECT_EQ(t.log.only("update"), (Calls{"trigger.update", "late.update"}));
}

// Being disabled holds back activate, start and the per-frame calls, but not create, which depends
// on the object being active. Two frames therefore leave a single entry.
TEST(Lifecycle, DisabledBehaviourStartsOnlyOnceEnabled) {
    Probe* probe = nullptr;
    LoadedScene t([&](Scene& s, CallLog& log) {
        probe = &s.createObject("O").addComponent<Probe>(log, "p");
        probe->setEnabled(false);
    });
    t.frames(2);
    EXPECT_EQ(t.log.calls, (Calls{"p.create"}));
    t.log.clear();
    probe->setEnabled(true);
    t.frames(1);
    EXPECT_EQ(t.log.calls, (Calls{"p.activate", "p.start", "p.physics", "p.update", "p.late"}));
    t.log.clear();
    probe->setEnabled(false);
    t.frames(1);
    EXPECT_EQ(t.log.calls, (Calls{"p.deactivate"}));
}

// Destroy leaves the object in place until the frame ends: its handle stays set and FindObject
// still returns it. Then the subtree is deactivated from the leaves up and destroyed from the root
// down.
TEST(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrameChildrenDeactivateFirstParentsDestroyFirst) {
    GameObject* parent = nullptr;
    engine::Ref<GameObject> handle;
    LoadedScene t([&](Scene& s, CallLog& log) {
        parent = &s.createObject("Parent");
        parent->addComponent<Probe>(log, "parent");
        s.createObject("Child", parent).addComponent<Probe>(log, "child");
        auto& killer = s.createObject("Killer").addComponent<Probe>(log, "killer");
        killer.onUpdateDo = [&](Probe& self) {
            if (!handle) return;
            engine::Destroy(handle.get());
            EXPECT_TRUE(handle) << "still there until the frame ends";
            EXPECT_EQ(engine::FindObject("Parent"), handle.get());
            self.onUpdateDo = nullptr;
        };
    });
    // Set after the load, because the builder is what fills in parent; the killer's hook does
    // nothing while the handle is empty.
    handle = parent;
    t.frames(1);
    EXPECT_FALSE(handle) << "a destroyed object reads as none";
    EXPECT_EQ(handle, nullptr);
    EXPECT_EQ(engine::FindObject("Parent"), nullptr);
    auto calls = t.log.calls;
    // Cuts away the calls of the load and of the frame's phases. Comparing from here to the end
    // also proves that nothing follows the four teardown calls.
    auto from = std::find(calls.begin(), calls.end(), "child.deactivate");
    ASSERT_NE(from, calls.end());
    EXPECT_EQ(Calls(from, calls.end()),
              (Calls{"child.deactivate", "parent.deactivate", "parent.destroy", "child.destroy"}));
    // Compares positions in the log. If killer.late were absent, find would give end(), whose
    // index is larger than that of child.deactivate, so the check would fail then too.
    auto killerLate = std::find(calls.begin(), calls.end(), "killer.late");
    EXPECT_LT(killerLate - calls.begin(), from - calls.begin()) << "after all per-frame work";
}

// A destroy call is owed only to a behaviour that had its create. Never was inactive when the load
// finished, so its probe leaves no trace; Was has already had its deactivate, so destroy is all
// that remains.
TEST(Lifecycle, DestroyingAnInactiveObjectCallsOnlyTheDestroyOfCreatedBehaviours) {
    GameObject* never = nullptr;
    GameObject* was = nullptr;
    LoadedScene t([&](Scene& s, CallLog& log) {
        never = &s.createObject("Never");
        never->addComponent<Probe>(log, "never");
        never->setActive(false);
        was = &s.createObject("Was");
        was->addComponent<Probe>(log, "was");
    });
    t.frames(1);
    was->setActive(false);
    t.log.clear();
    engine::Destroy(never);
    engine::Destroy(was);
    engine::Destroy(was); // twice is harmless
    t.frames(1);
    EXPECT_EQ(t.log.calls, (Calls{"was.destroy"}));
}

TEST(Lifecycle, CloneGetsItsOwnLifeAndReferencesIntoTheCopyFollowIt) {
    struct Pointer : engine::Cloneable<Pointer, engine::Behaviour> {
        engine::Ref<GameObject> target;
        // Replaces the copied handle with what the map gives for it: a target inside the original
        // becomes its counterpart in the copy, and one outside comes back unchanged. The two
        // Pointers below cover one case each.
        void remapReferences(const engine::CloneMap& map) override { target = map.remap(target); }
    };
    GameObject* original = nullptr;
    GameObject* outside = nullptr;
    LoadedScene t([&](Scene& s, CallLog& log) {
        original = &s.createObject("Template");
        original->setTag("Dirt");
        original->setLayer(12);
        original->transform().setLocalPosition({1, 2, 3});
        original->addComponent<Probe>(log, "tpl");
        GameObject& inner = s.createObject("Inner", original);
        outside = &s.createObject("Outside");
        auto& p = original->addComponent<Pointer>();
        p.target = &inner;
        auto& q = inner.addComponent<Pointer>();
        q.target = outside;
    });
    t.frames(1);
    t.log.clear();
    // The copy's hooks run before this returns. Its probe reports under the copied name tpl to the
    // same log; the original had its own create at load, before the clear.
    GameObject& copy = engine::Instantiate(*original, outside);
    EXPECT_EQ(t.log.calls, (Calls{"tpl.create", "tpl.activate"}));
    EXPECT_EQ(copy.name(), "Template");
    EXPECT_EQ(copy.tag(), "Dirt");
    EXPECT_EQ(copy.layer(), 12);
    EXPECT_EQ(copy.parent(), outside);
    EXPECT_EQ(copy.transform().localPosition(), glm::vec3(1, 2, 3));
    ASSERT_EQ(copy.childCount(), 1);
    EXPECT_EQ(copy.getComponent<Pointer>()->target.get(), copy.child(0)) << "points into the copy";
    EXPECT_EQ(copy.child(0)->getComponent<Pointer>()->target.get(), outside) << "outside the copy: unchanged";
    t.frames(1);
    // Just one start, the copy's: the original had its own in the first frame.
    EXPECT_EQ(t.log.only("start"), (Calls{"tpl.start"}));
}

// Mid has no Marker, so each search from it has a single right answer: upwards the one on Root,
// downwards the one on Leaf.
TEST(Lifecycle, ComponentsAreFoundOnTheObjectItsAncestorsAndItsChildren) {
    struct Marker : engine::Cloneable<Marker> {};
    GameObject *root = nullptr, *mid = nullptr, *leaf = nullptr;
    LoadedScene t([&](Scene& s, CallLog&) {
        root = &s.createObject("Root");
        mid = &s.createObject("Mid", root);
        leaf = &s.createObject("Leaf", mid);
        leaf->addComponent<Marker>();
        root->addComponent<Marker>();
    });
    EXPECT_EQ(mid->getComponent<Marker>(), nullptr);
    EXPECT_EQ(mid->getComponentInParent<Marker>(), root->getComponent<Marker>());
    EXPECT_EQ(mid->getComponentInChildren<Marker>(), leaf->getComponent<Marker>());
    EXPECT_EQ(root->findChild("Mid/Leaf"), leaf);
    EXPECT_EQ(root->findChild("Leaf"), nullptr) << "direct children only, unless a path is given";
    leaf->setActive(false);
    EXPECT_EQ(mid->getComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(mid->getComponentInChildren<Marker>(true), leaf->getComponent<Marker>());
    // Root's own Marker counts as well as the one on the inactive Leaf, which makes 2.
    EXPECT_EQ(root->getComponentsInChildren<Marker>(true).size(), 2u);
}

// Three objects are tagged Dirt, but the inactive one is left out, so 2 are found, nested or not.
// Two objects share the name Tooth, and the test leaves open which of them FindObject returns.
TEST(Lifecycle, FindsActiveObjectsByNameAndTag) {
    LoadedScene t([&](Scene& s, CallLog&) {
        GameObject& a = s.createObject("Tooth");
        a.setTag("Dirt");
        GameObject& b = s.createObject("Tooth", &a);
        b.setTag("Dirt");
        GameObject& hidden = s.createObject("Hidden");
        hidden.setTag("Dirt");
        hidden.setActive(false);
    });
    EXPECT_NE(engine::FindObject("Tooth"), nullptr);
    EXPECT_EQ(engine::FindObject("Hidden"), nullptr);
    EXPECT_EQ(engine::FindObjectsWithTag("Dirt").size(), 2u);
    EXPECT_EQ(engine::FindWithTag("Nope"), nullptr);
}

// The exception must not leave runtime.frame: its text goes to the log and the other behaviour
// still gets its update.
TEST(Lifecycle, AFailingHookIsLoggedAndTheFrameGoesOn) {
    struct Thrower : engine::Behaviour {
        void onUpdate() override { throw std::runtime_error("boom"); }
    };
    LoadedScene t([&](Scene& s, CallLog& log) {
        s.createObject("Bad").addComponent<Thrower>();
        s.createObject("Good").addComponent<Probe>(log, "good");
    });
    engine::LogCapture capture;
    t.frames(1);
    EXPECT_TRUE(capture.contains("boom"));
    EXPECT_EQ(t.log.only("update"), (Calls{"good.update"}));
}

// Valid layers are 0 to 31. A refused value logs one error and leaves the layer as it was, so
// three bad values give 3 errors and the initial 0 remains.
TEST(Lifecycle, LayersOutsideTheRangeAreRefused) {
    Runtime runtime;
    Scene& s = runtime.scenes().createScene("S");
    GameObject& o = s.createObject("O");
    engine::LogCapture capture;
    for (int bad : {-1, 32, 1000}) o.setLayer(bad);
    EXPECT_EQ(o.layer(), 0);
    EXPECT_EQ(capture.errorCount(), 3);
    o.setLayer(31);
    EXPECT_EQ(o.layer(), 31);
}
