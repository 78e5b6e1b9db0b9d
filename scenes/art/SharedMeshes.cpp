// Keyed by revision: two meshes share one only while one is an unchanged copy of the other. The name and
// sidedness are plain fields outside the revision, so they are part of the key.
#include "scenes/art/SharedMeshes.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <tuple>

namespace art {

std::shared_ptr<engine::Mesh> SharedMesh(const engine::Mesh& mesh) {
    using Key = std::tuple<std::uint64_t, std::string, bool>;
    static std::mutex lock;
    static std::map<Key, std::weak_ptr<engine::Mesh>> shared;
    static std::size_t pruneAt = 256;
    const std::lock_guard<std::mutex> held(lock);
    std::weak_ptr<engine::Mesh>& slot = shared[Key(mesh.revision(), mesh.name, mesh.twoSided)];
    if (std::shared_ptr<engine::Mesh> alive = slot.lock()) return alive;
    auto made = std::make_shared<engine::Mesh>(mesh);
    slot = made;
    // Forget the meshes no scene holds any more, now and then.
    if (shared.size() >= pruneAt) {
        std::erase_if(shared, [](const auto& entry) { return entry.second.expired(); });
        pruneAt = 2 * shared.size() + 256;
    }
    return made;
}

std::shared_ptr<engine::Mesh> SharedMesh(const ArtPart& part) {
    return part.shared ? part.shared : SharedMesh(part.mesh);
}

} // namespace art
