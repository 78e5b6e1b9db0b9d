// A runtime with the game's scenes registered, stepped in 1/60 s frames, that knows when the current splash
// started.
#pragma once

#include <functional>
#include <string>

#include "content/LevelManager.h"
#include "engine/core/Time.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "scenes/GameScenes.h"
#include "scenes/StudioSplashScene.h"
#include "scenes/TitleSplashScene.h"

namespace splash_test {

inline constexpr double kFrame = 1.0 / 60.0;

struct SplashRun {
    engine::Runtime runtime;
    LevelManager catalogue;
    // Game and real time of the first frame the loaded scene ran (its behaviours' start).
    double startGame = 0;
    double startReal = 0;

    // Every game scene, or only the studio splash (so that its hand-over finds no scene and it stays).
    explicit SplashRun(bool allScenes = true) {
        if (allScenes)
            GameScenes::RegisterAll(runtime.registry(), catalogue);
        else
            runtime.registry().add(GameScenes::kStudioSplashIndex, GameScenes::kStudioSplashName,
                                   StudioSplashScene::Build);
    }

    // Loads a scene at once and runs its first frame.
    void start(int buildIndex) {
        runtime.scenes().LoadScene(buildIndex);
        frame();
        startGame = engine::Time::time();
        startReal = engine::Time::realtimeSinceStartup();
    }
    void frame() { runtime.frame(kFrame); }

    double gameElapsed() const { return engine::Time::time() - startGame; }
    double realElapsed() const { return engine::Time::realtimeSinceStartup() - startReal; }
    std::string sceneName() {
        engine::Scene* s = runtime.scenes().activeScene();
        return s ? s->name() : "";
    }

    // Frames until the condition holds, at most `limit` seconds of real time; false when it never did.
    bool runUntil(const std::function<bool()>& condition, double limit = 20.0) {
        const double end = realElapsed() + limit;
        while (!condition()) {
            if (realElapsed() > end) return false;
            frame();
        }
        return true;
    }
};

} // namespace splash_test
