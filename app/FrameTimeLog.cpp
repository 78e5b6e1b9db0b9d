/*
 * Writes a run's frame times as text, reading the clock when a frame is reported, so the stamp
 * marks its end.
 */
#include "app/FrameTimeLog.h"

#include <chrono>
#include <cstdio>

#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

FrameTimeLog::FrameTimeLog(const std::string& path) : out_(path, std::ios::trunc) {}

void FrameTimeLog::frameDone(engine::Runtime& runtime, double workSeconds) {
    // A stream that has failed stays failed, so later frames are skipped.
    if (!out_) return;
    const long long now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                              std::chrono::steady_clock::now().time_since_epoch())
                              .count();
    const engine::Scene* scene = runtime.scenes().activeScene();
    char line[64];
    // The scene's name skips this fixed buffer, so its length cannot cut the line.
    std::snprintf(line, sizeof line, "%lld %.3f ", now, workSeconds * 1000.0);
    out_ << line << (scene ? scene->name() : "none") << '\n';
}
