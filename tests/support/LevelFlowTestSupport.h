// The real game scene with the shipped catalogue (its first level replaceable), an in-memory save and the
// loopback mix, for the level-flow tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/CatalogueJson.h"
#include "content/SavedProgress.h"
#include "engine/audio/AudioSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/save/SaveStore.h"
#include "engine/scene/SceneManager.h"
#include "flow/DevShortcuts.h"
#include "flow/GameManager.h"
#include "scenes/GameScenes.h"
#include "screens/AudioManager.h"
#include "screens/UIHandler.h"

namespace level_flow_test {

inline GamePlays taskOf(GPType kind, std::vector<int> teeth) {
    GamePlays g;
    g.type = kind;
    for (int p : teeth) g._teeths.push_back(Teeths{p});
    return g;
}

// Counts the raises of a game event while it lives.
struct EventCount {
    explicit EventCount(engine::Event<>& e) : event(e) {
        event.add(this, &count, [this] { ++count; });
    }
    ~EventCount() { event.remove(this, &count); }
    engine::Event<>& event;
    int count = 0;
};

class LevelFlowFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::AudioSystem::openLoopback();
        SavedProgress::use(store.get());
        auto loaded = LoadCatalogue(std::string(SMILE_SOURCE_DIR) + "/assets/levels.json");
        ASSERT_TRUE(loaded.ok());
        catalogue = *loaded.catalogue;
        // Each case starts as the program does: nothing carried over from an earlier case's reloads.
        GameManager::ResetStatics();
        UIHandler::ResetStatics();
        DevShortcuts::playOnLoad = false;
    }
    void TearDown() override {
        runtime.reset();
        SavedProgress::use(nullptr);
        engine::AudioSystem::close();
    }

    // The first level made of these tasks.
    void firstLevelIs(std::vector<GamePlays> tasks) {
        catalogue._LevelsData._Levels[0]._gamePlays = std::move(tasks);
    }

    // The game scene loaded (in a fresh runtime the first time) and its first frame run; as after a reload
    // (no splash image, the menu up in 0.15 s) unless a case asks for a first launch.
    GameManager& load() {
        UIHandler::isRestart = afterReload;
        if (!runtime) {
            runtime = std::make_unique<engine::Runtime>();
            GameScenes::RegisterAll(runtime->registry(), catalogue);
        }
        EXPECT_TRUE(runtime->scenes().LoadScene(GameScenes::kGameSceneIndex));
        frame();
        EXPECT_TRUE(GameManager::instance);
        return *GameManager::instance;
    }
    // The level started at once, without the play button's loading screen.
    GameManager& loadAndStart() {
        GameManager& gm = load();
        DevShortcuts::StartLevel();
        frame();
        return gm;
    }
    void frame() { runtime->frame(1.0 / 60.0); }
    void run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) frame();
    }
    // Reports teeth of the running tasks, letting each task change run, until the level ends.
    void finishLevel(GameManager& gm) {
        EventCount complete(GameManager::onLevelComplete);
        for (int guard = 0; guard < 200 && complete.count == 0; ++guard) {
            if (!DevShortcuts::FinishNextTooth()) frame();
        }
        ASSERT_EQ(complete.count, 1) << "level " << gm.currentLevel << " did not complete";
    }
    bool playing(int sound) const { return AudioManager::instance->sounds[sound]->isPlaying(); }
    void silence() {
        for (auto& s : AudioManager::instance->sounds)
            if (s) s->Stop();
    }

    std::unique_ptr<engine::SaveStore> store = engine::SaveStore::openInMemory();
    LevelManager catalogue;
    std::unique_ptr<engine::Runtime> runtime;
    bool afterReload = true;
};

} // namespace level_flow_test
