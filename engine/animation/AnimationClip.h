// A keyframe clip: tracks on child transforms by path, a length, a wrap mode and timed animation events.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/Pose.h"

namespace engine {

enum class WrapMode {
    Once,         // stops at the end (the last pose stays) and rewinds
    Loop,         // starts again from 0, events fire again each time round
    ClampForever, // holds the last pose and keeps playing
};

template <class T> struct Keyframe {
    float time;
    T value;
};

// Keys of one child. Values between keys are linear; before the first and after the last key they hold.
// Euler keys interpolate each angle on its own (a turn of 360 is a full spin); quaternion keys slerp. A
// track uses one of the two.
struct AnimationTrack {
    std::string path;
    std::vector<Keyframe<glm::vec3>> position;
    std::vector<Keyframe<glm::vec3>> euler; // degrees
    std::vector<Keyframe<glm::quat>> rotation;
    std::vector<Keyframe<glm::vec3>> scale;
};

// Calls the behaviour handler of that name on the animated object (Behaviour::DefineMessage).
struct AnimationEvent {
    float time;
    std::string function;
};

struct AnimationClip {
    std::string name;
    float length = 1.0f;
    WrapMode wrap = WrapMode::Once;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events; // kept sorted by time (sortEvents)

    // Sorts the events by time, keeping the authored order of events at the same time.
    void sortEvents();
    // The pose at a time in [0, length].
    Pose sample(float time) const;
};

} // namespace engine
