// The authored graph of an animation state machine: parameters, states with their poses or clips,
// transitions.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Pose.h"

namespace engine {

enum class AnimatorParameterType { Trigger, Bool, Int };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    int defaultValue = 0;
};

enum class AnimatorConditionMode {
    If,    // a trigger is set, or a bool is true
    IfNot, // a bool is false
    Equals,
    NotEqual,
    Greater,
    Less,
};

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    int threshold = 0;
};

// From a state (or, with `from` empty, from any state) to another when every condition holds and, with
// hasExitTime, once the state has run exitTime seconds. The triggers a transition tests are consumed when
// it is taken.
struct AnimatorTransition {
    std::string from; // "" = any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 0.0f;
    float duration = -1.0f;           // blend seconds; negative takes the target state's blendDuration
    bool canTransitionToSelf = false; // for any-state transitions
};

// A state poses children: a fixed pose, or a clip sampled on the state's own time (its tracks win over the
// fixed pose). Entering it blends the children from where they are over the blend duration.
struct AnimatorStateDef {
    std::string name;
    Pose pose;
    std::shared_ptr<const AnimationClip> clip;
    float blendDuration = 0.25f;
    float speed = 1.0f;
};

struct AnimatorGraph {
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorStateDef> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState; // empty: the first state
};

} // namespace engine
