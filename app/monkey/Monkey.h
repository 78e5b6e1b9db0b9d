// The monkey (--monkey N): N random, human-like input events through the input layer the window uses (taps
// that favour the buttons on screen not yet pressed, drags, swipes, long presses, the back key, random keys
// and text, bursts of many fingers, window resizes, focus loss), while it watches for crashes' causes: a
// broken invariant or a screen that stays stuck while input arrives. Now and then it lets the autoplay
// player's hand play a level, so that the screens after a level are reached too. See docs/reliability.md.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/autoplay/AutoplayPlayer.h"
#include "engine/core/Random.h"
#include "engine/input/InputSource.h"

struct LevelManager;
class GameManager;
namespace engine {
class HouseAdView;
}

namespace monkey {

class Monkey : public engine::InputSource {
  public:
    // A screen unchanged this long (real seconds) while at least kStuckEvents arrived is stuck.
    static constexpr double kStuckSeconds = 120.0;
    static constexpr long long kStuckEvents = 1000;
    // Game time standing still this long (real seconds) with no pause panel or exit dialog up is broken.
    static constexpr double kFrozenSeconds = 15.0;
    // A level the hand plays is left to the monkey again after this much real time.
    static constexpr double kHandSeconds = 240.0;

    // `dense`: many events per frame (headless); else a pace a person can watch in the window.
    Monkey(const LevelManager& catalogue, long long events, std::uint64_t seed, bool dense,
           std::ostream& out);

    // The game has (re)opened; `ads` is where this opening's house ads are drawn (null: none).
    void opened(const engine::HouseAdView* ads);
    // How a resize reaches the screen: the window's size, or the headless screen's.
    void setResize(std::function<void(int, int)> resize) { resize_ = std::move(resize); }

    std::vector<engine::InputEvent> poll(std::int64_t frame, double realTime) override;
    // After each frame: the screen and the invariants; false once the run is over (done or failed).
    bool afterFrame();
    // The game quit itself (the exit dialog's yes): true when there are events left to send, and the game is
    // to be opened again, as a player would.
    bool reopenAfterQuit();
    // Prints the summary, or the failure with its seed; the process's exit code.
    int finish();

    bool failed() const { return failure_.has_value(); }
    long long sent() const { return sent_; }

  private:
    using Event = engine::InputEvent;
    void at(int framesFromNow, Event event);
    void generate();
    void startHandGesture();
    void startNoise();
    void tapTarget();
    void tapAt(glm::vec2 at, int holdFrames, bool mouse);
    void drag(glm::vec2 from, glm::vec2 to, int frames, bool mouse, bool cancel);
    void keyTap(engine::Key key, int holdFrames);
    void typeText();
    void burst();
    void resize(bool back);
    void loseFocus();
    void liftEverything(std::vector<Event>& out);
    void track(const std::vector<Event>& events);
    glm::vec2 randomPoint();
    int frames(int dense, int paced);
    void fail(const std::string& what);
    void followHand();

    const LevelManager& catalogue_;
    long long target_;
    std::uint64_t seed_;
    bool dense_;
    std::ostream& out_;
    const engine::HouseAdView* ads_ = nullptr;
    std::function<void(int, int)> resize_;
    engine::Random random_;

    std::int64_t frame_ = 0;
    std::map<std::int64_t, std::vector<Event>> plan_;
    std::int64_t handFreeAt_ = 0, noiseFreeAt_ = 0, awayUntil_ = 0;
    long long planned_ = 0, sent_ = 0, handEvents_ = 0;
    // What is down now, from the events delivered.
    std::set<int> fingers_;
    std::set<int> buttons_;
    std::set<engine::Key> keys_;
    std::map<std::string, long long> presses_;
    std::map<std::string, long long> kinds_;

    // Screens: frames on each; the current one since when.
    std::map<std::string, long long> screenFrames_;
    std::string screen_;
    std::deque<std::string> history_; // the last screens, for a failure's report
    float lastScale_ = 1.0f;
    double screenSince_ = 0.0;
    long long sentAtScreen_ = 0;
    std::optional<double> frozenSince_;
    int openings_ = 0;
    int resizes_ = 0, focusLosses_ = 0;
    std::optional<std::int64_t> resizeBackAt_;

    // The autoplay hand, for the level it was given.
    std::optional<autoplay::AutoplayPlayer> hand_;
    bool liftForHand_ = false;
    const GameManager* handLevel_ = nullptr;
    const GameManager* decidedFor_ = nullptr;
    double handSince_ = 0.0;
    int handLevels_ = 0;
    std::map<std::string, long long> handOutcomes_;

    std::optional<std::string> failure_;
    std::optional<std::int64_t> settleUntil_;
};

} // namespace monkey
