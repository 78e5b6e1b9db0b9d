// Local poses of an object's children by path: what clips sample and state machines blend toward.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;

// The local pose of one child, found by its path under the animated object ("" is the object itself).
// Only the parts that are set are written.
struct PoseTarget {
    std::string path;
    std::optional<glm::vec3> position;
    std::optional<glm::quat> rotation;
    std::optional<glm::vec3> scale;

    static PoseTarget of(std::string path) {
        PoseTarget t;
        t.path = std::move(path);
        return t;
    }
    PoseTarget& withPosition(glm::vec3 p) { return position = p, *this; }
    PoseTarget& withEuler(glm::vec3 degrees);
    PoseTarget& withScale(glm::vec3 s) { return scale = s, *this; }
};

using Pose = std::vector<PoseTarget>;

// The object at a path below root ("" is root itself); nullptr when there is none.
GameObject* resolvePosePath(GameObject& root, const std::string& path);
// The current local pose of the parts that `shape` sets, read from the objects.
Pose capturePose(GameObject& root, const Pose& shape);
// Writes a pose; targets whose path finds nothing are skipped.
void applyPose(GameObject& root, const Pose& pose);
// from→to by weight 0..1, part by part (positions and scales lerp, rotations slerp). A part in only one of
// them is taken from the one that has it.
Pose blendPoses(const Pose& from, const Pose& to, float weight);

} // namespace engine
