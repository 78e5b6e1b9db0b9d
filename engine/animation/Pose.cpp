// Reads, writes and blends the local poses of an object's children.
#include "engine/animation/Pose.h"

#include "engine/scene/GameObject.h"

namespace engine {

PoseTarget& PoseTarget::withEuler(glm::vec3 degrees) {
    rotation = quatFromEulerDegrees(degrees);
    return *this;
}

GameObject* resolvePosePath(GameObject& root, const std::string& path) {
    return path.empty() ? &root : root.findChild(path);
}

// Returns one entry for each entry in shape, in the same order. A child that is not found keeps
// its entry with no parts set, so blendPoses later takes the target's values for it.
Pose capturePose(GameObject& root, const Pose& shape) {
    Pose out;
    for (const PoseTarget& s : shape) {
        PoseTarget t{s.path, {}, {}, {}};
        if (GameObject* o = resolvePosePath(root, s.path)) {
            const Transform& tr = o->transform();
            if (s.position) t.position = tr.localPosition();
            if (s.rotation) t.rotation = tr.localRotation();
            if (s.scale) t.scale = tr.localScale();
        }
        out.push_back(std::move(t));
    }
    return out;
}

void applyPose(GameObject& root, const Pose& pose) {
    for (const PoseTarget& t : pose) {
        GameObject* o = resolvePosePath(root, t.path);
        if (!o) continue;
        Transform& tr = o->transform();
        if (t.position) tr.setLocalPosition(*t.position);
        if (t.rotation) tr.setLocalRotation(*t.rotation);
        if (t.scale) tr.setLocalScale(*t.scale);
    }
}

namespace {
// Returns the first match, so a later entry with the same path is not seen when poses are blended.
const PoseTarget* findTarget(const Pose& pose, const std::string& path) {
    for (const PoseTarget& t : pose)
        if (t.path == path) return &t;
    return nullptr;
}

template <class T, class Mix>
std::optional<T> mixPart(const std::optional<T>& a, const std::optional<T>& b, Mix mix) {
    // Mixes only when both sides have the part; if neither has it, the result stays unset and
    // applyPose leaves that part alone.
    if (a && b) return mix(*a, *b);
    return b ? b : a;
}
} // namespace

// At weight 0.25, a position going from x = 0 to x = 10 gives 2.5.
Pose blendPoses(const Pose& from, const Pose& to, float weight) {
    auto lerp = [weight](const glm::vec3& a, const glm::vec3& b) { return glm::mix(a, b, weight); };
    auto slerp = [weight](const glm::quat& a, const glm::quat& b) { return glm::slerp(a, b, weight); };
    Pose out;
    for (const PoseTarget& b : to) {
        const PoseTarget* a = findTarget(from, b.path);
        // Without a start value there is nothing to mix, so the target applies in full at any
        // weight.
        if (!a) {
            out.push_back(b);
            continue;
        }
        out.push_back({b.path, mixPart(a->position, b.position, lerp),
                       mixPart(a->rotation, b.rotation, slerp), mixPart(a->scale, b.scale, lerp)});
    }
    // Entries only in from are added unblended after those of to. AnimatorStateMachine relies on
    // this to keep fixed-pose children that its clip does not animate.
    for (const PoseTarget& a : from)
        if (!findTarget(to, a.path)) out.push_back(a);
    return out;
}

} // namespace engine
