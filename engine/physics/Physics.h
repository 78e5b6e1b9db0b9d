// The calls game code makes on the physics of the loaded scenes.
#pragma once

#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Runtime.h"

namespace engine {

struct Physics {
    static constexpr std::uint32_t DefaultRaycastLayers = PhysicsWorld::kDefaultRaycastLayers;

    static std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                             float maxDistance,
                                             std::uint32_t layerMask = DefaultRaycastLayers) {
        return Runtime::current().physics().Raycast(origin, direction, maxDistance, layerMask);
    }
    static constexpr std::uint32_t LayerMask(int layer) { return 1u << layer; }
};

} // namespace engine
