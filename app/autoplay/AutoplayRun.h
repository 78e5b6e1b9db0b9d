// An autoplay run: N levels in a row from the saved level, each played by the autoplay player and followed by
// a reload of the game scene as the next-level button will, with one line per level and a summary.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/AutoplayPlayer.h"

struct LevelManager;
namespace engine {
class Runtime;
}

namespace autoplay {

struct LevelResult {
    enum class Outcome { Complete, Failed, GaveUp };
    int level = 0; // as the player sees it, from 1
    std::string tasks;
    Outcome outcome = Outcome::GaveUp;
    double seconds = 0.0;
    float painPeak = 0.0f;
    int reward = 0;
};

std::string DescribeResult(const LevelResult& result);

class AutoplayRun {
  public:
    // A level that takes longer than this much game time is given up.
    static constexpr double kGiveUpSeconds = 240.0;
    // Game time between a level's end and the reload: the end panel shows meanwhile.
    static constexpr double kEndPause = 1.5;
    // The run stops when no level has started this long after the scene loaded.
    static constexpr double kStartSeconds = 30.0;

    AutoplayRun(engine::Runtime& runtime, const LevelManager& catalogue, int levels, PlayStyle style,
                std::ostream& out);
    ~AutoplayRun();
    AutoplayRun(const AutoplayRun&) = delete;
    AutoplayRun& operator=(const AutoplayRun&) = delete;

    // Loads the game scene and hands the runtime's input to the player.
    void begin();
    // After each frame: follows the level, reloads between levels; false once every level has been played.
    bool afterFrame();
    // Prints the summary line; gives the runtime its input back.
    void end();

    const std::vector<LevelResult>& results() const { return results_; }
    engine::InputSource& player() { return player_; }

  private:
    void levelEnded(LevelResult::Outcome outcome);
    void onComplete() { levelEnded(LevelResult::Outcome::Complete); }
    void onFailed() { levelEnded(LevelResult::Outcome::Failed); }
    std::string describeTasks(int level) const;

    engine::Runtime& runtime_;
    const LevelManager& catalogue_;
    int levels_;
    std::ostream& out_;
    AutoplayPlayer player_;
    std::vector<LevelResult> results_;
    std::optional<LevelResult> current_;
    double startedAt_ = 0.0;
    std::optional<double> reloadAt_;
    std::optional<double> waitingSince_;
    bool ended_ = false;
};

} // namespace autoplay
