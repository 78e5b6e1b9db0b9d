// The menu object that survives scene loads: the first copy stays, later copies remove themselves, and a
// destroyed survivor leaves the place to the next copy.
#include <gtest/gtest.h>

#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/World.h"
#include "presentation/MenuSingleton.h"

using engine::GameObject;
using engine::Ref;

namespace {

// Loads the same scene repeatedly and checks which menu object holds MenuSingleton::instance. Each
// load builds a fresh "Menu", and the frames run afterwards let it either take the free place or
// remove itself. The tests hold a Ref to the survivor, which turns false once that object is
// destroyed.
constexpr double kFrame = 0.02;

struct MenuScenes : ::testing::Test {
    engine::Runtime rt;
    void SetUp() override {
        // The instance is static and outlives a fixture, so a value left by an earlier test must
        // not count as a survivor.
        MenuSingleton::instance = nullptr;
        rt.registry().add(1, "Game", [](engine::Scene& s) {
            s.createObject("Menu").addComponent<MenuSingleton>();
            s.createObject("Clinic");
        });
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(kFrame);
    }
    // Counts root objects named "Menu" across the loaded scenes, so a survivor is found whichever
    // scene now holds it.
    static int menusAlive() {
        int n = 0;
        for (engine::Scene* scene : engine::LoadedScenes())
            for (int i = 0; i < scene->rootCount(); ++i)
                if (scene->root(i)->name() == "Menu") ++n;
        return n;
    }
};

} // namespace

TEST_F(MenuScenes, TheFirstCopyLivesOnAndLaterCopiesRemoveThemselves) {
    ASSERT_TRUE(rt.scenes().LoadScene(1));
    EXPECT_FALSE(MenuSingleton::instance) << "taken before the first frame, not at creation";
    frames(1);
    Ref<GameObject> first = MenuSingleton::instance;
    ASSERT_TRUE(first);
    EXPECT_EQ(first.get(), engine::FindObject("Menu"));

    for (int load = 0; load < 3; ++load) {
        ASSERT_TRUE(rt.scenes().LoadScene(1));
        // The newcomer needs frames to notice the survivor and go; only then must the count be
        // back to one.
        frames(2);
        EXPECT_TRUE(first) << "load " << load;
        EXPECT_EQ(MenuSingleton::instance.get(), first.get());
        EXPECT_EQ(menusAlive(), 1) << "load " << load;
    }
}

TEST_F(MenuScenes, ADestroyedSurvivorCountsAsNoneAndTheNextCopyTakesOver) {
    rt.scenes().LoadScene(1);
    frames(1);
    Ref<GameObject> first = MenuSingleton::instance;
    engine::Destroy(first.get());
    // The frame completes the destruction, after which the static reference tests false and the
    // place is free.
    frames(1);
    EXPECT_FALSE(MenuSingleton::instance);

    rt.scenes().LoadScene(1);
    frames(1);
    ASSERT_TRUE(MenuSingleton::instance);
    Ref<GameObject> second = MenuSingleton::instance;
    rt.scenes().LoadScene(1);
    // Loading once more shows that the replacement is kept across loads just as the first one was.
    frames(2);
    EXPECT_TRUE(second) << "the new survivor survives the next load";
    EXPECT_EQ(menusAlive(), 1);
}
