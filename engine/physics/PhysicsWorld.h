// The physics of the loaded scenes: rigid bodies, ray casts against colliders, and trigger contacts.
#pragma once

#include "engine/math/Bounds.h"

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"

namespace engine {

class Collider;
class GameObject;
class Lifecycle;
class Rigidbody;

struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    float distance = 0;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    // Mesh colliders only: the triangle in the mesh's current index list and the texture coordinate there.
    int triangleIndex = -1;
    glm::vec2 textureCoord{0.0f};
};

class PhysicsWorld {
  public:
    // Every layer but 2, which ray casts skip unless asked for.
    static constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << 2);
    static constexpr std::uint32_t kAllLayers = ~0u;

    explicit PhysicsWorld(Lifecycle& lifecycle) : lifecycle_(lifecycle) {}

    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    // Whether ray casts hit trigger colliders.
    bool queriesHitTriggers = true;

    // One fixed step: rigid bodies move, then overlaps that began send trigger contacts to both objects.
    void step(float dt);

    // The closest enabled collider on an active object whose layer is in the mask.
    std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                      std::uint32_t layerMask = kDefaultRaycastLayers) const;

    // Used by the components.
    void add(Collider& c);
    void remove(Collider& c);
    void add(Rigidbody& r);
    void remove(Rigidbody& r);
    int colliderCount() const { return static_cast<int>(colliders_.size()); }

  private:
    struct PairHash {
        size_t operator()(const std::pair<const Collider*, const Collider*>& p) const noexcept {
            return std::hash<const void*>()(p.first) * 31 + std::hash<const void*>()(p.second);
        }
    };
    void findTriggerContacts();
    // Refreshes the sweep list's bounds (reusing them for boxes and spheres that did not move) and keeps it
    // sorted along x; nearly sorted from the last step, so the sort is close to a single pass.
    void updateSweep();

    // One collider in the sweep along x, with what the sweep reads kept in the entry.
    struct SweepEntry {
        Bounds bounds;
        Collider* collider = nullptr;
        const GameObject* object = nullptr;
        bool trigger = false;
        glm::mat4 matrix{0.0f};
        // For a box or a sphere: its parameters when `bounds` was made (a mesh is always measured again).
        bool simple = false;
        glm::vec4 shapeA{0.0f}, shapeB{0.0f};
    };

    Lifecycle& lifecycle_;
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    // Overlapping pairs, each with the last step that found it: pairs that stay are only re-stamped, so a
    // field of touching triggers (a paint grid) costs no allocation per step.
    std::unordered_map<std::pair<const Collider*, const Collider*>, std::uint64_t, PairHash> touching_;
    std::uint64_t contactStep_ = 0;
    // The colliders in sweep order; added ones join at the end until the next step sorts them in.
    std::vector<SweepEntry> sweep_;
    std::size_t sweepAdded_ = 0;
    static constexpr std::size_t kSortedAdds = 16;
};

} // namespace engine
