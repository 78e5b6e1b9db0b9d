// The autoplay run: watches each level from its start to its outcome (through the game's own events), keeps
// the pain peak, and reloads the game scene for the next level.
#include "app/autoplay/AutoplayRun.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <ostream>

#include "app/autoplay/TaskReading.h"
#include "content/LevelManager.h"
#include "engine/core/Time.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "flow/GameManager.h"
#include "scenes/GameScenes.h"

namespace autoplay {

namespace {

const char* outcomeName(LevelResult::Outcome o) {
    switch (o) {
    case LevelResult::Outcome::Complete: return "complete";
    case LevelResult::Outcome::Failed: return "failed";
    case LevelResult::Outcome::GaveUp: return "gave up";
    }
    return "?";
}

} // namespace

std::string DescribeResult(const LevelResult& r) {
    char numbers[160];
    std::snprintf(numbers, sizeof numbers, "%.1f s, pain peak %.2f, reward %d", r.seconds,
                  static_cast<double>(r.painPeak), r.reward);
    return "level " + std::to_string(r.level) + " " + outcomeName(r.outcome) + ": " + r.tasks + "; " +
           numbers;
}

AutoplayRun::AutoplayRun(engine::Runtime& runtime, const LevelManager& catalogue, int levels, PlayStyle style,
                         std::ostream& out)
    : runtime_(runtime), catalogue_(catalogue), levels_(levels), out_(out), player_(style) {
    GameManager::onLevelComplete.add(this, &AutoplayRun::onComplete);
    GameManager::onLevelFailed.add(this, &AutoplayRun::onFailed);
}

AutoplayRun::~AutoplayRun() {
    GameManager::onLevelComplete.remove(this, &AutoplayRun::onComplete);
    GameManager::onLevelFailed.remove(this, &AutoplayRun::onFailed);
    end();
}

void AutoplayRun::begin() {
    runtime_.setInputSource(&player_);
    player_.reset();
    runtime_.scenes().LoadScene(GameScenes::kGameSceneIndex);
}

std::string AutoplayRun::describeTasks(int level) const {
    const auto& levels = catalogue_._LevelsData._Levels;
    if (level < 0 || level >= std::ssize(levels)) return "no tasks";
    std::string text;
    for (const GamePlays& task : levels[static_cast<std::size_t>(level)]._gamePlays) {
        if (!text.empty()) text += " + ";
        text += std::string(GPTypeName(task.type)) + " " + std::to_string(task._teeths.size());
    }
    return text.empty() ? "no tasks" : text;
}

bool AutoplayRun::afterFrame() {
    if (std::ssize(results_) >= levels_) return false;
    const double now = engine::Time::time();
    if (reloadAt_) {
        if (now < *reloadAt_) return true;
        reloadAt_.reset();
        player_.reset();
        runtime_.scenes().LoadScene(GameScenes::kGameSceneIndex);
        waitingSince_ = now;
        return true;
    }
    GameManager* gm = GameManager::instance.get();
    if (!current_ && gm && LevelRunning(*gm)) {
        current_ = LevelResult{};
        current_->level = gm->currentLevel + 1;
        current_->tasks = describeTasks(gm->currentLevel);
        startedAt_ = now;
    }
    if (!current_) {
        if (!waitingSince_) waitingSince_ = now;
        if (now - *waitingSince_ <= kStartSeconds) return true;
        // A catalogue without a level to play, or a scene that never shows one: nothing more can happen.
        out_ << "autoplay: no level started within " << kStartSeconds << " s of game time; stopping"
             << std::endl;
        return false;
    }
    waitingSince_.reset();
    current_->painPeak = std::max(current_->painPeak, Pain());
    if (now - startedAt_ > kGiveUpSeconds) levelEnded(LevelResult::Outcome::GaveUp);
    return std::ssize(results_) < levels_ || reloadAt_.has_value();
}

void AutoplayRun::levelEnded(LevelResult::Outcome outcome) {
    if (!current_) return;
    LevelResult result = *current_;
    current_.reset();
    result.outcome = outcome;
    result.seconds = engine::Time::time() - startedAt_;
    const GameManager* gm = GameManager::instance.get();
    result.reward = outcome == LevelResult::Outcome::Complete && gm ? gm->levelReward : 0;
    results_.push_back(result);
    out_ << DescribeResult(result) << std::endl;
    player_.stop();
    reloadAt_ = engine::Time::time() + kEndPause;
}

void AutoplayRun::end() {
    if (ended_) return;
    ended_ = true;
    runtime_.setInputSource(nullptr);
    int complete = 0, failed = 0;
    double seconds = 0.0;
    for (const LevelResult& r : results_) {
        complete += r.outcome == LevelResult::Outcome::Complete;
        failed += r.outcome != LevelResult::Outcome::Complete;
        seconds += r.seconds;
    }
    char line[200];
    std::snprintf(line, sizeof line,
                  "autoplay: %d of %d levels played, %d complete, %d failed, %.1f s of play",
                  static_cast<int>(results_.size()), levels_, complete, failed, seconds);
    out_ << line << std::endl;
}

} // namespace autoplay
