/*
 * Checks how scenes replace one another: when a load takes effect, what outlives it and which
 * requests are refused. The fixture registers two builders, and a test loads them by index or name
 * and steps frames by hand. A counter of builder runs and the static handle in Controller show
 * whether a scene was really built again.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/World.h"

using engine::GameObject;
using engine::Ref;
using engine::Runtime;
using engine::Scene;

namespace {

// The single-instance pattern the game's controllers use.
struct Controller : engine::Behaviour {
    // Static, so it outlives each scene. The handle reads as none once its controller is
    // destroyed, which is what lets the controller of the next scene take over in onCreate.
    static inline Ref<Controller> instance;
    static inline int created = 0;
    void onCreate() override {
        ++created;
        if (!instance) instance = this;
    }
};

// Asks for a reload from inside a frame, as a "next level" button does.
struct Reloader : engine::Behaviour {
    bool reload = false;
    void onUpdate() override {
        // The load waits for the end of the frame, so this behaviour still exists when the next
        // statement clears the flag.
        if (reload) engine::Runtime::current().scenes().ReloadActiveScene();
        reload = false;
    }
};

struct ScenesFixture : ::testing::Test {
    Runtime runtime;
    int builds = 0;
    void SetUp() override {
        // The statics carry over from one test to the next and have to be reset here.
        Controller::instance = nullptr;
        Controller::created = 0;
        runtime.registry().add(0, "Splash", [](Scene& s) { s.createObject("Logo"); });
        runtime.registry().add(1, "Game", [this](Scene& s) {
            ++builds;
            s.createObject("Manager").addComponent<Controller>();
            s.createObject("Button").addComponent<Reloader>();
        });
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) runtime.frame(0.02);
    }
};

using Scenes = ScenesFixture;

} // namespace

// The count of 2 builds is the first load plus one reload. The Controller in the rebuilt scene can
// claim the instance only if the old one is already gone when its onCreate runs.
TEST_F(Scenes, ReloadInAFrameHappensAtItsEndSurvivorsStayAndInstancesAreReplaced) {
    ASSERT_TRUE(runtime.scenes().LoadScene("Game"));
    GameObject& keeper = engine::CreateObject("Ads");
    engine::KeepAcrossLoads(keeper);
    Ref<GameObject> keeperRef(keeper);
    Ref<Controller> first = Controller::instance;
    ASSERT_TRUE(first);
    frames(1);

    engine::FindObject("Button")->getComponent<Reloader>()->reload = true;
    frames(1);
    EXPECT_EQ(builds, 2);
    EXPECT_FALSE(first) << "the old scene's controller is gone";
    EXPECT_EQ(Controller::created, 2);
    EXPECT_TRUE(Controller::instance) << "a destroyed instance counts as none, so the new one took over";
    EXPECT_NE(Controller::instance.get(), nullptr);
    EXPECT_TRUE(keeperRef) << "survivors survive";
    EXPECT_EQ(engine::FindObject("Ads"), keeperRef.get());
    EXPECT_EQ(runtime.scenes().activeScene()->buildIndex(), 1);
}

// Asking to keep a child logs an error and changes nothing, so the child goes with its scene.
// Between frames LoadScene acts at once, and no frame is needed before the handle reads as none.
TEST_F(Scenes, OnlyRootObjectsCanSurvive) {
    runtime.scenes().LoadScene(1);
    GameObject& child = engine::CreateObject("Child", engine::FindObject("Manager"));
    engine::LogCapture capture;
    engine::KeepAcrossLoads(child);
    EXPECT_EQ(capture.errorCount(), 1);
    Ref<GameObject> ref(child);
    runtime.scenes().LoadScene(1);
    EXPECT_FALSE(ref);
}

TEST_F(Scenes, BackgroundLoadCompletesOnALaterFrame) {
    runtime.scenes().LoadScene(0);
    frames(1);
    runtime.frame(0.02); // the request comes from inside a frame in the game; here, between frames
    auto load = runtime.scenes().LoadSceneAsync("Game");
    EXPECT_FALSE(load.isDone());
    // The request alone does not run the builder, and the Splash scene loaded earlier does not
    // touch this counter.
    EXPECT_EQ(builds, 0);
    frames(1);
    EXPECT_TRUE(load.isDone());
    EXPECT_FALSE(load.failed());
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(runtime.scenes().activeScene()->name(), "Game");
}

TEST_F(Scenes, UnknownScenesAreRefusedWithAnError) {
    engine::LogCapture capture;
    EXPECT_FALSE(runtime.scenes().LoadScene(7));
    EXPECT_FALSE(runtime.scenes().LoadScene("Nowhere"));
    EXPECT_TRUE(runtime.scenes().LoadSceneAsync(9).failed());
    EXPECT_EQ(capture.errorCount(), 3);
    // Index 1 is already taken by the fixture, so the registration is turned down.
    EXPECT_FALSE(runtime.registry().add(1, "Again", [](Scene&) {}));
}
