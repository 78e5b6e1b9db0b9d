// An autoplay run: N levels in a row from the saved level, each played by the autoplay player through the
// screens a player uses (PLAY, the level, the level-end panel and its reward, Next or restart), with one line
// per level and a summary. The run itself loads the game scene once and reloads nothing.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/AutoplayPlayer.h"
#include "app/autoplay/CharacterPlayer.h"
#include "app/autoplay/ShopPlayer.h"

struct LevelManager;
namespace engine {
class HouseAdView;
class Runtime;
} // namespace engine

namespace autoplay {

struct LevelResult {
    enum class Outcome { Complete, Failed, GaveUp };
    int level = 0; // as the player sees it, from 1
    std::string tasks;
    Outcome outcome = Outcome::GaveUp;
    double seconds = 0.0;
    float painPeak = 0.0f;
    int reward = 0;
    // What the player took on the level-end panel, what the level paid in all and the wallet after it.
    std::string choice;
    int paid = 0;
    int wallet = 0;
    // A mid-level pause the player came back from.
    bool resumed = false;
};

std::string DescribeResult(const LevelResult& result);

class AutoplayRun {
  public:
    // A level that takes longer than this much game time is given up.
    static constexpr double kGiveUpSeconds = 240.0;
    // The run stops when no level has started this long after the scene loaded (a first start with the
    // name popup, a visit to the shop and one to the character screen take about 30 s).
    static constexpr double kStartSeconds = 60.0;

    // `seed` decides the player's choices; `ads` is where the house ads are drawn (null: none).
    AutoplayRun(engine::Runtime& runtime, const LevelManager& catalogue, int levels, PlayStyle style,
                std::uint64_t seed, const engine::HouseAdView* ads, std::ostream& out);
    ~AutoplayRun();
    AutoplayRun(const AutoplayRun&) = delete;
    AutoplayRun& operator=(const AutoplayRun&) = delete;

    // Loads the game scene (or, with `fromLaunch`, the first splash, as a player's launch does) and hands the
    // runtime's input to the player.
    void begin(bool fromLaunch = false);
    // After each frame: follows the level and the screens after it; false once every level has been played.
    bool afterFrame();
    // Prints the summary line; gives the runtime its input back.
    void end();

    // --shopper: the player also shops and picks patients in the menu before each level; the summary adds
    // the purchases and checks the saved wallet against the payments and the purchases.
    void enableShopper();

    const std::vector<LevelResult>& results() const { return results_; }
    engine::InputSource& player() { return player_; }

  private:
    void levelEnded(LevelResult::Outcome outcome);
    // A new game scene: the last level's payment is known, or the level was left mid-way.
    void sceneLoaded();
    void onComplete() { levelEnded(LevelResult::Outcome::Complete); }
    void onFailed() { levelEnded(LevelResult::Outcome::Failed); }
    std::string describeTasks(int level) const;
    void describeShopping(long long paid) const;

    engine::Runtime& runtime_;
    const LevelManager& catalogue_;
    int levels_;
    std::ostream& out_;
    AutoplayPlayer player_;
    std::vector<LevelResult> results_;
    std::optional<LevelResult> current_;
    // A level that has ended, until the scene after its panel shows what it paid.
    std::optional<LevelResult> ended_;
    const void* scene_ = nullptr;
    int walletAtStart_ = 0;
    double startedAt_ = 0.0;
    std::optional<double> waitingSince_;
    bool finished_ = false;
    std::uint64_t seed_ = 0;
    std::optional<ShopPlayer> shopper_;
    std::optional<CharacterPlayer> patients_;
    int walletAtBegin_ = 0;
};

} // namespace autoplay
