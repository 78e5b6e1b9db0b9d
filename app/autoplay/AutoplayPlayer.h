// The autoplay player: plays the running level with one finger through the input layer, as a person would,
// reading only what the screen shows (where the marked teeth are, the pain meter), and goes through the
// screens around it (ScreenPlayer).
#pragma once

#include <optional>

#include "app/autoplay/ScreenPlayer.h"
#include "app/autoplay/TaskReading.h"
#include "content/LevelsData.h"
#include "engine/core/Random.h"
#include "engine/input/VirtualTouch.h"

class GameManager;

namespace autoplay {

enum class PlayStyle {
    Careful, // pauses when the pain meter runs high
    Careless // holds on whatever it hurts
};

class AutoplayPlayer : public engine::InputSource {
  public:
    // `seed` decides the screens' choices; `ads` is where the house ads are drawn (null: none).
    AutoplayPlayer(PlayStyle style, std::uint64_t seed, const engine::HouseAdView* ads)
        : style_(style), screens_(style, seed, ads) {}

    // A new game scene: forget the last one's finger, targets and screens.
    void reset();
    // The level has ended: the hand lifts, the screens carry on to the next level.
    void stop() { stopped_ = true; }
    ScreenPlayer& screens() { return screens_; }

    std::vector<engine::InputEvent> poll(std::int64_t frame, double realTime) override;

  private:
    void think();
    void play(GameManager& gm, GPType kind);
    void pull();
    bool pausedForPain(GPType kind);
    // The spot of the tooth to work on now: a front-facing part still there, changed as it gives way.
    std::optional<glm::vec3> pickSpot(const GameManager& gm, GPType kind, const OpenTooth& tooth,
                                      const WorkingEnd& end);
    // Moves the finger by a step, lifting it to start again from the middle when the screen's edge is near.
    void moveFinger(glm::vec2 step);
    glm::vec2 screenMiddle() const;

    PlayStyle style_;
    ScreenPlayer screens_;
    engine::VirtualTouch finger_;
    bool stopped_ = false;
    std::optional<int> target_;
    bool painPause_ = false;
    std::optional<glm::vec3> spot_;
    int spotTooth_ = -1;
    double spotPickedAt_ = 0.0;
    double lastOnSurface_ = 0.0;
    engine::Random random_{7};
    glm::vec2 pullDirection_{0.0f, -1.0f};
};

} // namespace autoplay
