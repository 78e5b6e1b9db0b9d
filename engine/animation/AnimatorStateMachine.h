// An animation state machine on an object: parameters set by the game choose the state that poses its
// children.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/animation/AnimatorGraph.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// Each frame (while enabled) takes at most one transition whose conditions hold, any-state transitions
// first, then the current state's in authored order, and blends the children toward the current state's
// pose. A fixed pose is written while it blends and once at the end, so code may move the children after;
// clip states write every frame. Activation enters the default state with its pose at once (unless
// keepStateOnDisable and it ran before). Parameters not declared in the graph are made on first use; a
// trigger stays set until a transition consumes it or ResetTrigger.
class AnimatorStateMachine : public Cloneable<AnimatorStateMachine, Behaviour> {
  public:
    AnimatorStateMachine() = default;
    explicit AnimatorStateMachine(AnimatorGraph graph) { setGraph(std::move(graph)); }

    bool useRealTime = false;
    bool keepStateOnDisable = false;

    void setGraph(AnimatorGraph graph);
    const AnimatorGraph& graph() const { return graph_; }

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    bool isTriggerSet(std::string_view name) const;

    // Goes to a state at once, blending over the given seconds (negative: the state's own blend).
    void Play(std::string_view state, float blendSeconds = 0.0f);
    const std::string& currentStateName() const;
    bool isInTransition() const { return blendDuration_ > 0 && blendElapsed_ < blendDuration_; }
    // Seconds since the current state was entered, times its speed.
    float stateTime() const { return stateTime_; }

  protected:
    void onActivate() override;
    void onUpdate() override;

  private:
    struct Value {
        AnimatorParameterType type;
        int value;
    };
    Value& param(std::string_view name, AnimatorParameterType typeIfNew);
    const Value* findParam(std::string_view name) const;
    bool holds(const AnimatorTransition& t) const;
    void take(const AnimatorTransition& t);
    void enter(int state, float blendSeconds);
    Pose targetPose() const;
    void writePose();

    AnimatorGraph graph_;
    std::map<std::string, Value, std::less<>> params_;
    int current_ = -1;
    float stateTime_ = 0;
    float blendElapsed_ = 0;
    float blendDuration_ = 0;
    bool poseWritten_ = false;
    bool ranBefore_ = false;
    Pose blendFrom_;
};

} // namespace engine
