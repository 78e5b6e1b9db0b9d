// The open/close animation of a user-interface panel: each Play switches it between opened and closed.
#pragma once

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Behaviour.h"
#include "engine/tween/Easing.h"

namespace engine {

// Opening grows the scale from 0 to openScale with out-back (a small overshoot); closing plays the same curve
// backwards. It runs on real time, because panels open while the game is paused at time scale 0. A Fade
// panel instead moves the alpha of its AlphaTarget between 0 (closed) and 1 (open), linearly. A Play halfway
// turns back from where the panel is. The pose of the starting state is applied at creation.
class PanelAnimation : public Cloneable<PanelAnimation, Behaviour> {
  public:
    enum class Motion { Scale, Fade };

    PanelAnimation() = default;
    // A copy keeps the settings and the state but not the finished callbacks.
    PanelAnimation(const PanelAnimation& other);

    float duration = 0.25f;
    Motion motion = Motion::Scale;
    EaseType openEase = EaseType::OutBack;
    glm::vec3 openScale{1.0f};
    bool startsOpen = false;
    // Called when an opening or closing reaches its end.
    std::vector<std::function<void()>> onFinished;

    // Switches between opened and closed, animating.
    void Play();
    // Closed at once, without playing.
    void SetClosed();
    // Opened at once, without playing.
    void SetOpened();
    // The state the panel is in or heading to.
    bool isOpen() const { return open_; }
    bool isPlaying() const { return playing_; }
    // 0 closed .. 1 open, before easing.
    float progress() const { return progress_; }

  protected:
    void onCreate() override;
    void onUpdate() override;

  private:
    void apply();

    bool open_ = false;
    bool playing_ = false;
    bool created_ = false;
    float progress_ = 0.0f;
};

} // namespace engine
