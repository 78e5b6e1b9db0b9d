// The autoplay run: watches each level from its start to its outcome (through the game's own events), keeps
// the pain peak, and reads what the level paid once the scene after its panel has loaded.
#include "app/autoplay/AutoplayRun.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <ostream>

#include "app/autoplay/TaskReading.h"
#include "content/LevelManager.h"
#include "content/SaveKeys.h"
#include "content/SavedProgress.h"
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
    // Only the numbers go through the fixed buffer; the task list can be any length, so it is
    // joined as a string and never cut.
    std::string line =
        "level " + std::to_string(r.level) + " " + outcomeName(r.outcome) + ": " + r.tasks + "; " + numbers;
    if (r.resumed) line += ", paused and resumed";
    line += "; " + (r.choice.empty() ? std::string("nothing taken") : r.choice) + ", paid " +
            std::to_string(r.paid) + ", wallet " + std::to_string(r.wallet);
    return line;
}

AutoplayRun::AutoplayRun(engine::Runtime& runtime, const LevelManager& catalogue, int levels, PlayStyle style,
                         std::uint64_t seed, const engine::HouseAdView* ads, std::ostream& out)
    : runtime_(runtime), catalogue_(catalogue), levels_(levels), out_(out), player_(style, seed, ads),
      seed_(seed) {
    // The events are static and outlive this object, so the destructor must remove these same two
    // pairs or a later level end would call into a dead run.
    GameManager::onLevelComplete.add(this, &AutoplayRun::onComplete);
    GameManager::onLevelFailed.add(this, &AutoplayRun::onFailed);
}

AutoplayRun::~AutoplayRun() {
    GameManager::onLevelComplete.remove(this, &AutoplayRun::onComplete);
    GameManager::onLevelFailed.remove(this, &AutoplayRun::onFailed);
    // Prints the summary if nobody has called end() yet, so the runtime and the output stream must
    // outlive this object.
    end();
}

// The screens' player keeps the addresses of these two members. Both are created together because
// end() tests only shopper_ before describeShopping() reads the two tallies.
void AutoplayRun::enableShopper() {
    shopper_.emplace(seed_, out_);
    player_.screens().setShopper(&*shopper_);
    patients_.emplace(seed_, out_);
    player_.screens().setPatients(&*patients_);
}

void AutoplayRun::begin(bool fromLaunch) {
    // Read before any scene loads, as the opening balance of the sum that describeShopping()
    // checks.
    walletAtBegin_ = SavedProgress::store().GetInt(SaveKeys::coins);
    runtime_.setInputSource(&player_);
    player_.reset();
    runtime_.scenes().LoadScene(fromLaunch ? GameScenes::FirstScene() : GameScenes::kGameSceneIndex);
}

std::string AutoplayRun::describeTasks(int level) const {
    const auto& levels = catalogue_._LevelsData._Levels;
    // Levels count from 0 here and from 1 in the printed results; an index outside the catalogue
    // gives the same text as a level without tasks.
    if (level < 0 || level >= std::ssize(levels)) return "no tasks";
    std::string text;
    for (const GamePlays& task : levels[static_cast<std::size_t>(level)]._gamePlays) {
        if (!text.empty()) text += " + ";
        text += std::string(GPTypeName(task.type)) + " " + std::to_string(task._teeths.size());
    }
    return text.empty() ? "no tasks" : text;
}

namespace {

int wallet() { return SavedProgress::store().GetInt(SaveKeys::coins); }

} // namespace

// Runs once for each change of GameManager that afterFrame() notices. At most one of ended_ and
// current_ is set, since levelEnded() moves a level from one to the other; with neither set, only
// the player and the waiting clock start afresh.
void AutoplayRun::sceneLoaded() {
    if (ended_) {
        LevelResult result = *ended_;
        ended_.reset();
        result.wallet = wallet();
        // The net change since the level began: 100 coins then and 160 now make 60 paid.
        result.paid = result.wallet - walletAtStart_;
        result.choice = result.outcome == LevelResult::Outcome::GaveUp ? "home" : player_.screens().taken();
        results_.push_back(result);
        out_ << DescribeResult(result) << std::endl;
    } else if (current_) {
        // Left through the pause panel: the level is played again from the menu.
        char line[160];
        std::snprintf(line, sizeof line, "left level %d for %s after %.1f s of play", current_->level,
                      player_.screens().interruption().c_str(), engine::Time::time() - startedAt_);
        out_ << line << std::endl;
        // Dropped without a result, so this attempt does not count towards levels_ and the next
        // one gets its own start time and wallet reading.
        current_.reset();
    }
    player_.reset();
    waitingSince_ = engine::Time::time();
}

// Called after each frame; false ends the run. The steps are ordered: a scene change settles the
// previous level before the level count is tested and before a new level can start.
bool AutoplayRun::afterFrame() {
    if (finished_) return false;
    if (const std::string name = player_.screens().takeTypedName(); !name.empty())
        out_ << "name: typed \"" << name << "\" into the first start's name popup" << std::endl;
    const double now = engine::Time::time();
    GameManager* gm = GameManager::instance.get();
    // A frame without a GameManager leaves scene_ as it was, so the gap between two scenes is not
    // taken for a scene of its own.
    if (gm && gm != scene_) {
        scene_ = gm;
        sceneLoaded();
    }
    // Results grow in sceneLoaded(), so the last level asked for ends the run only when the scene
    // after it is there, not while its panel is still showing.
    if (std::ssize(results_) >= levels_) return false;
    if (!gm) return true;
    if (!current_ && !ended_ && LevelRunning(*gm)) {
        current_ = LevelResult{};
        current_->level = gm->currentLevel + 1;
        current_->tasks = describeTasks(gm->currentLevel);
        startedAt_ = now;
        walletAtStart_ = wallet();
    }
    // The start limit runs only while no level is being played and none is waiting for its panel
    // to finish; a level in either state clears the clock below.
    if (!current_ && !ended_) {
        if (!waitingSince_) waitingSince_ = now;
        if (now - *waitingSince_ <= kStartSeconds) return true;
        // A catalogue without a level to play, or a scene that never shows one: nothing more can happen.
        out_ << "autoplay: no level started within " << kStartSeconds << " s of game time; stopping"
             << std::endl;
        return false;
    }
    waitingSince_.reset();
    if (current_) {
        current_->painPeak = std::max(current_->painPeak, Pain());
        // Stays true once set, even when the screens' player later reports another interruption.
        current_->resumed = current_->resumed || player_.screens().interruption() == "resume";
        // Must stay the last use of current_ in this block, because levelEnded() empties it.
        if (now - startedAt_ > kGiveUpSeconds) levelEnded(LevelResult::Outcome::GaveUp);
    }
    return true;
}

void AutoplayRun::levelEnded(LevelResult::Outcome outcome) {
    // A second outcome for the same level finds current_ empty and is ignored, so the first one
    // stands.
    if (!current_) return;
    LevelResult result = *current_;
    current_.reset();
    result.outcome = outcome;
    result.seconds = engine::Time::time() - startedAt_;
    const GameManager* gm = GameManager::instance.get();
    // Taken now, while the level's own GameManager is still the instance; a level that was not
    // completed has reward 0.
    result.reward = outcome == LevelResult::Outcome::Complete && gm ? gm->levelReward : 0;
    ended_ = result;
    player_.stop();
    // A level that never ends is left for home, as a player would.
    if (outcome == LevelResult::Outcome::GaveUp) player_.screens().leaveLevel();
}

// May be called by the owner and again by the destructor; finished_ lets only the first call act
// and also makes afterFrame() return false. A level still in play has no outcome and is left out
// of the totals.
void AutoplayRun::end() {
    if (finished_) return;
    finished_ = true;
    // The runtime was given the address of player_, a member, so it has to let go of it before
    // this object is destroyed.
    runtime_.setInputSource(nullptr);
    if (ended_) {
        // The run stopped before the level's panel was done with: what it has paid so far.
        LevelResult result = *ended_;
        ended_.reset();
        result.wallet = wallet();
        result.paid = result.wallet - walletAtStart_;
        result.choice = player_.screens().taken();
        results_.push_back(result);
        out_ << DescribeResult(result) << std::endl;
    }
    int complete = 0, failed = 0;
    long long paid = 0;
    double seconds = 0.0;
    for (const LevelResult& r : results_) {
        complete += r.outcome == LevelResult::Outcome::Complete;
        // A level given up counts as failed, so the two counts always add up to the levels played.
        failed += r.outcome != LevelResult::Outcome::Complete;
        seconds += r.seconds;
        paid += r.paid;
    }
    char line[240];
    std::snprintf(line, sizeof line,
                  "autoplay: %d of %d levels played, %d complete, %d failed, %.1f s of play, %lld coins paid",
                  static_cast<int>(results_.size()), levels_, complete, failed, seconds, paid);
    out_ << line << std::endl;
    if (shopper_) describeShopping(paid);
}

void AutoplayRun::describeShopping(long long paid) const {
    const ShopTally& shop = shopper_->tally();
    const PatientTally& patients = patients_->tally();
    const long long spent = shop.coinsSpent + patients.coinsSpent;
    // Checks the saved wallet against the run's own books: 100 at the start + 60 paid - 40 spent
    // expects 120. The line prints "=" when the saved coins match and "!=" when they do not, with
    // each term shown so that a difference can be traced.
    const long long expected = walletAtBegin_ + paid - spent;
    const int saved = SavedProgress::store().GetInt(SaveKeys::coins);
    char line[320];
    std::snprintf(line, sizeof line,
                  "patients: %d coin purchases for %lld coins, %d video unlocks, %d videos not available, %d "
                  "picks, %d loads with the chosen patient in the chair, %d faults",
                  patients.coinPurchases, patients.coinsSpent, patients.videoUnlocks,
                  patients.videosNotAvailable, patients.picks, patients.seatedAsChosen, patients.faults);
    out_ << line << std::endl;
    std::snprintf(
        line, sizeof line,
        "shop: %d coin purchases for %lld coins, %d video unlocks, %d videos not available, %d faults; "
        "wallet %d %s %d at the start + %lld paid - %lld spent",
        shop.coinPurchases, shop.coinsSpent, shop.videoUnlocks, shop.videosNotAvailable, shop.faults, saved,
        saved == expected ? "=" : "!=", walletAtBegin_, paid, spent);
    out_ << line << std::endl;
}

} // namespace autoplay
