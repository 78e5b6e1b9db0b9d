// The hidden behaviour that owns and advances the value tweens of one scene object.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Behaviour.h"
#include "engine/tween/Easing.h"

namespace engine {

// One running value tween: a float vector from a start read when it begins (after its delay) to an end.
struct RunningTween {
    std::uint64_t id = 0;
    float duration = 0;
    float delay = 0;
    EaseType ease = EaseType::OutQuad;
    bool realTime = false;
    std::function<glm::vec4()> read;      // the target's current value, read when the tween begins
    std::function<void(glm::vec4)> write; // puts a value on the target
    glm::vec4 to{0.0f};
    std::function<void()> onComplete;

    glm::vec4 from{0.0f};
    float elapsed = 0;
    bool begun = false;
    bool dead = false;
    std::int64_t createdFrame = 0;
};

// Added to a target on its first value tween. Living on the target, its tweens pause while the target is
// inactive and vanish with it (or with the host), so a tween never writes to a destroyed object.
class TweenHost : public Cloneable<TweenHost, Behaviour> {
  public:
    TweenHost() = default;
    // A cloned object starts with no tweens of its own.
    TweenHost(const TweenHost& other) : Cloneable(other) {}

    RunningTween& add(std::unique_ptr<RunningTween> tween);
    RunningTween* find(std::uint64_t id);
    // Stops every tween; with complete, each first jumps to its end and calls its completion.
    void killAll(bool complete);
    void kill(std::uint64_t id, bool complete);
    int runningCount() const;

  protected:
    void onUpdate() override;

  private:
    void complete(RunningTween& tween);
    void compact();

    std::vector<std::unique_ptr<RunningTween>> tweens_;
    int walking_ = 0; // tweens may be added or killed from completion callbacks during a walk
};

} // namespace engine
