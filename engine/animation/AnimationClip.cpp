// Samples a clip's keyframe tracks into a pose.
#include "engine/animation/AnimationClip.h"

#include <algorithm>

#include "engine/scene/Transform.h"

namespace engine {

namespace {
// Expects the keys in ascending time, since it finds the neighbours by binary search. Without keys
// it returns nothing, which leaves that part of the pose unset.
template <class T, class Mix>
std::optional<T> sampleKeys(const std::vector<Keyframe<T>>& keys, float time, Mix mix) {
    if (keys.empty()) return std::nullopt;
    // These two checks hold the end values and leave only times strictly between the first and
    // last key, so the search below finds a key that has another before it.
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // With keys at 0, 1 and 3, time 1 gives next = 3 and prev = 1, so the weight is 0 and the key
    // at 1 is hit exactly.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe<T>& k) { return t < k.time; });
    auto prev = next - 1;
    float span = next->time - prev->time;
    float w = span > 0 ? (time - prev->time) / span : 1.0f;
    return mix(prev->value, next->value, w);
}
} // namespace

void AnimationClip::sortEvents() {
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

Pose AnimationClip::sample(float time) const {
    auto lerp = [](const glm::vec3& a, const glm::vec3& b, float w) { return glm::mix(a, b, w); };
    auto slerp = [](const glm::quat& a, const glm::quat& b, float w) { return glm::slerp(a, b, w); };
    Pose pose;
    for (const AnimationTrack& track : tracks) {
        PoseTarget t{
            track.path, sampleKeys(track.position, time, lerp), {}, sampleKeys(track.scale, time, lerp)};
        // Euler keys win when a track has both kinds.
        if (auto e = sampleKeys(track.euler, time, lerp))
            t.rotation = quatFromEulerDegrees(*e);
        else
            t.rotation = sampleKeys(track.rotation, time, slerp);
        pose.push_back(std::move(t));
    }
    return pose;
}

} // namespace engine
