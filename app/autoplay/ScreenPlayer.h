// The autoplay player's eyes and finger on the screens around a level: it closes the house ads and popups,
// taps PLAY, takes a reward choice on the level-complete panel and goes on with Next, restarts a failed
// level, claims the studio reward, and (the careless style) now and then pauses mid-level to resume, go
// home or restart. Everything it does is a tap at a rectangle it can see.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Random.h"
#include "engine/input/VirtualTouch.h"

namespace engine {
class GameObject;
class HouseAdView;
} // namespace engine

class UIHandler;

namespace autoplay {

enum class PlayStyle;

// What the player means to take when a level is complete; the run cycles through them.
enum class RewardChoice { Claim, Double, Triple, NoThanks, ClosedEarly };
inline constexpr int kRewardChoiceCount = 5;

class ShopPlayer;

class ScreenPlayer {
  public:
    // `ads` is where the house ads' close button is drawn (null: no house ads).
    ScreenPlayer(PlayStyle style, std::uint64_t seed, const engine::HouseAdView* ads);

    // A freshly loaded game scene.
    void newScene();
    // Taps what the screens ask for this frame; true when the screens have the finger (or when there is
    // nothing for the hand to play), false when the level is the hand's to play.
    bool act(engine::VirtualTouch& finger, bool levelOver);
    // The level has gone on too long: leave it for home through the pause panel.
    void leaveLevel() { leaving_ = true; }
    // --shopper: the menu is shopped in before PLAY is tapped (not owned; null: no shopping).
    void setShopper(ShopPlayer* shopper) { shopper_ = shopper; }

    // What was tapped on the last level-end panel ("double video", "no thanks", ...); empty before.
    const std::string& taken() const { return taken_; }
    // A mid-level pause of this scene and how it ended ("resume", "home", "restart"), once it happened.
    const std::string& interruption() const { return interruption_; }

  private:
    enum class Phase { Choose, AfterVideo, Next, Done };

    // Whether a tap can go down this frame (lifting a finger that is down).
    bool ready(engine::VirtualTouch& finger);
    bool tap(engine::VirtualTouch& finger, const engine::GameObject& object);
    bool tapAt(engine::VirtualTouch& finger, glm::vec2 at);
    bool ads(engine::VirtualTouch& finger);
    bool completePanel(engine::VirtualTouch& finger, UIHandler& ui);
    bool pausePanel(engine::VirtualTouch& finger, UIHandler& ui);
    // Seconds since a screen was first seen this scene (0 on the first sight).
    double shownFor(std::optional<double>& since) const;
    void note(const std::string& what);

    PlayStyle style_;
    const engine::HouseAdView* houseAds_;
    ShopPlayer* shopper_ = nullptr;
    engine::Random random_;
    int nextChoice_ = 0;
    RewardChoice plan_ = RewardChoice::Claim;
    bool hundredCoins_ = false;

    bool released_ = true;
    double nextTapAt_ = 0.0;
    bool leaving_ = false;
    bool playTapped_ = false;
    bool closeVideoEarly_ = false;
    bool closeOnTriple_ = false;
    std::optional<double> videoSince_;
    double quietUntil_ = 0.0;
    std::optional<double> panelSince_;
    std::optional<double> popupSince_;
    std::optional<double> pauseSince_;
    std::optional<double> phaseSince_;
    Phase phase_ = Phase::Choose;
    std::string taken_;

    // The careless style's interruption of this attempt: when (game seconds into the level) and how.
    std::optional<double> pauseAt_;
    std::string pauseEnding_;
    std::string interruption_;
    double levelStartedAt_ = -1.0;
};

} // namespace autoplay
