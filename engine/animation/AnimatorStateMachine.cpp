// Evaluates a state machine's transitions on its parameters and blends the children toward the current state.
#include "engine/animation/AnimatorStateMachine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Lets currentStateName return a reference while no state is current.
const std::string kNoState;
}

void AnimatorStateMachine::setGraph(AnimatorGraph graph) {
    graph_ = std::move(graph);
    // Values set before the new graph are dropped, including those of parameters made on first
    // use.
    params_.clear();
    for (const AnimatorParameter& p : graph_.parameters) params_[p.name] = {p.type, p.defaultValue};
    // Also makes onActivate enter the start state when keepStateOnDisable is set, as its early
    // return needs a current state.
    current_ = -1;
    if (isActiveAndEnabled()) onActivate();
}

AnimatorStateMachine::Value& AnimatorStateMachine::param(std::string_view name,
                                                         AnimatorParameterType typeIfNew) {
    auto it = params_.find(name);
    // The type counts only for a new parameter; an existing one keeps its own, whichever setter is
    // called. That matters in take, which resets parameters of type Trigger alone.
    if (it == params_.end()) it = params_.emplace(std::string(name), Value{typeIfNew, 0}).first;
    return it->second;
}

const AnimatorStateMachine::Value* AnimatorStateMachine::findParam(std::string_view name) const {
    auto it = params_.find(name);
    return it == params_.end() ? nullptr : &it->second;
}

void AnimatorStateMachine::SetTrigger(std::string_view name) {
    param(name, AnimatorParameterType::Trigger).value = 1;
}
void AnimatorStateMachine::ResetTrigger(std::string_view name) {
    param(name, AnimatorParameterType::Trigger).value = 0;
}
void AnimatorStateMachine::SetBool(std::string_view name, bool value) {
    param(name, AnimatorParameterType::Bool).value = value ? 1 : 0;
}
bool AnimatorStateMachine::GetBool(std::string_view name) const {
    const Value* v = findParam(name);
    return v && v->value != 0;
}
void AnimatorStateMachine::SetInteger(std::string_view name, int value) {
    param(name, AnimatorParameterType::Int).value = value;
}
int AnimatorStateMachine::GetInteger(std::string_view name) const {
    const Value* v = findParam(name);
    return v ? v->value : 0;
}
bool AnimatorStateMachine::isTriggerSet(std::string_view name) const { return GetBool(name); }

const std::string& AnimatorStateMachine::currentStateName() const {
    return current_ >= 0 ? graph_.states[current_].name : kNoState;
}

void AnimatorStateMachine::Play(std::string_view state, float blendSeconds) {
    for (size_t i = 0; i < graph_.states.size(); ++i)
        if (graph_.states[i].name == state) {
            enter(static_cast<int>(i), blendSeconds);
            return;
        }
    Log::error("AnimatorStateMachine on '" + gameObject().name() + "': no state '" + std::string(state) +
               "'");
}

void AnimatorStateMachine::onActivate() {
    if (graph_.states.empty()) return;
    // Leaves the state, its time and any unfinished blend as they were, so onUpdate carries on
    // from there.
    if (keepStateOnDisable && ranBefore_ && current_ >= 0) return;
    ranBefore_ = true;
    // The first state is the fallback when defaultState is empty or matches no name.
    int start = 0;
    for (size_t i = 0; i < graph_.states.size(); ++i)
        if (graph_.states[i].name == graph_.defaultState) start = static_cast<int>(i);
    // With a blend of 0 isInTransition is false, so writePose puts the children straight into the
    // full pose.
    enter(start, 0.0f);
    writePose();
}

bool AnimatorStateMachine::holds(const AnimatorTransition& t) const {
    // stateTime_ is already scaled by the state's speed: at speed 2 an exitTime of 1 is reached
    // after half a second.
    if (t.hasExitTime && stateTime_ < t.exitTime) return false;
    for (const AnimatorCondition& c : t.conditions) {
        const Value* v = findParam(c.parameter);
        // An unknown parameter counts as 0, so IfNot or Equals 0 holds for it. A transition
        // without conditions depends on its exit time alone.
        int x = v ? v->value : 0;
        bool ok = false;
        switch (c.mode) {
        case AnimatorConditionMode::If: ok = x != 0; break;
        case AnimatorConditionMode::IfNot: ok = x == 0; break;
        case AnimatorConditionMode::Equals: ok = x == c.threshold; break;
        case AnimatorConditionMode::NotEqual: ok = x != c.threshold; break;
        case AnimatorConditionMode::Greater: ok = x > c.threshold; break;
        case AnimatorConditionMode::Less: ok = x < c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

void AnimatorStateMachine::take(const AnimatorTransition& t) {
    // Resets only the triggers this transition tests; others stay set and can drive a later one.
    for (const AnimatorCondition& c : t.conditions) {
        auto it = params_.find(c.parameter);
        if (it != params_.end() && it->second.type == AnimatorParameterType::Trigger) it->second.value = 0;
    }
    Play(t.to, t.duration);
}

// The order matters: targetPose reads current_ and stateTime_, so both must be set before the
// capture at the end.
void AnimatorStateMachine::enter(int state, float blendSeconds) {
    const AnimatorStateDef& def = graph_.states[state];
    current_ = state;
    stateTime_ = 0;
    blendElapsed_ = 0;
    // A transition's default duration of -1 picks the state's own blend, such as 0.25; an explicit
    // 0 switches without one.
    blendDuration_ = blendSeconds >= 0 ? blendSeconds : def.blendDuration;
    poseWritten_ = false;
    // Captures where the children are now, not the old state's pose, so a switch in the middle of
    // a blend starts without a jump. Only parts the new target sets are read.
    blendFrom_ = capturePose(gameObject(), targetPose());
}

Pose AnimatorStateMachine::targetPose() const {
    const AnimatorStateDef& def = graph_.states[current_];
    if (!def.clip) return def.pose;
    const AnimationClip& clip = *def.clip;
    // With a length of 2, a state time of 5 samples a looping clip at 1 and other clips at 2. Once
    // therefore holds its last pose here, without the rewind AnimationPlayer does.
    float t = stateTime_;
    if (clip.wrap == WrapMode::Loop && clip.length > 0)
        t = std::fmod(t, clip.length);
    else
        t = std::min(t, clip.length);
    Pose fromClip = clip.sample(t);
    // At weight 1 the clip's parts replace those of the fixed pose, while parts and paths that
    // only the fixed pose has are kept.
    return def.pose.empty() ? fromClip : blendPoses(def.pose, fromClip, 1.0f);
}

void AnimatorStateMachine::writePose() {
    Pose target = targetPose();
    // isInTransition implies a positive blendDuration_, so the division is defined and the weight
    // stays below 1.
    if (isInTransition())
        applyPose(gameObject(), blendPoses(blendFrom_, target, blendElapsed_ / blendDuration_));
    else
        applyPose(gameObject(), target);
    // Set only after the full target has been written. The first update past the blend's end thus
    // still writes once, and then a fixed pose leaves the children alone.
    poseWritten_ = !isInTransition();
}

void AnimatorStateMachine::onUpdate() {
    if (current_ < 0) return;
    float dt = useRealTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    // Speed scales the state's time but not the blend, which runs on plain frame time.
    stateTime_ += dt * graph_.states[current_].speed;
    blendElapsed_ += dt;

    // Any-state transitions skip the current state by default; otherwise a bool that stays true
    // would enter it again each frame and keep its time at 0.
    const std::string& here = currentStateName();
    const AnimatorTransition* chosen = nullptr;
    for (const AnimatorTransition& t : graph_.transitions)
        if (t.from.empty() && (t.canTransitionToSelf || t.to != here) && holds(t)) {
            chosen = &t;
            break;
        }
    if (!chosen)
        for (const AnimatorTransition& t : graph_.transitions)
            if (t.from == here && holds(t)) {
                chosen = &t;
                break;
            }
    if (chosen) take(*chosen);

    // Runs after the transition, so a newly entered state is written in the same frame: at weight
    // 0 when it blends, in full when it does not.
    if (!poseWritten_ || graph_.states[current_].clip) writePose();
}

} // namespace engine
