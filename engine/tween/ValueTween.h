// Value tweens started from code: scale, local or world position and alpha of an object over some seconds.
#pragma once

#include <cstdint>
#include <functional>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/tween/Easing.h"

namespace engine {

class GameObject;
class TweenHost;
struct RunningTween;

// Settings of one started tween, chained: Tween::Scale(o, 1, 0.3f).SetEase(EaseType::Linear).SetRealTime().
// Reads as inactive once the tween ended, was killed or its object was destroyed; its setters then do
// nothing.
class TweenHandle {
  public:
    TweenHandle() = default;
    TweenHandle(TweenHost& host, std::uint64_t id);

    TweenHandle& SetEase(EaseType ease);
    TweenHandle& SetDelay(float seconds);
    // Real time runs on while the game time scale is 0 (pause panels).
    TweenHandle& SetRealTime(bool realTime = true);
    TweenHandle& OnComplete(std::function<void()> callback);
    void Kill(bool complete = false);
    bool isActive() const { return state() != nullptr; }

  private:
    RunningTween* state() const;
    Ref<TweenHost> host_;
    std::uint64_t id_ = 0;
};

// The default easing is out-quad; tweens run on game time unless set to real time. A tween started during a
// frame first advances on the next frame; it reads its start value when it begins (after its delay). The
// tweens of an object run while it is active in the hierarchy.
class Tween {
  public:
    static TweenHandle Scale(GameObject& target, glm::vec3 to, float seconds);
    static TweenHandle Scale(GameObject& target, float uniform, float seconds) {
        return Scale(target, glm::vec3(uniform), seconds);
    }
    static TweenHandle LocalMove(GameObject& target, glm::vec3 to, float seconds);
    // World position.
    static TweenHandle Move(GameObject& target, glm::vec3 to, float seconds);
    // Alpha through getter and setter, which must only touch the target or what outlives it.
    static TweenHandle Alpha(GameObject& target, std::function<float()> get, std::function<void(float)> set,
                             float to, float seconds);
    // Alpha of the target's AlphaTarget component; with none, logs an error and returns an inactive handle.
    static TweenHandle Alpha(GameObject& target, float to, float seconds);

    // Stops every tween on the target. Killing leaves it where it is, unless complete: then each tween jumps
    // to its end and calls its completion.
    static void Kill(GameObject& target, bool complete = false);
    // Tweens running (or waiting on their delay) on the target.
    static int RunningCount(const GameObject& target);

    static constexpr EaseType kDefaultEase = EaseType::OutQuad;

  private:
    static TweenHandle start(GameObject& target, std::function<glm::vec4()> read,
                             std::function<void(glm::vec4)> write, glm::vec4 to, float seconds);
};

} // namespace engine
