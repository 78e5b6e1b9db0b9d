// Keyed by address and checked by handle: a new mesh at a freed address gets a fresh upload.
#include "engine/gfx/GlMeshCache.h"

#include "engine/mesh/Mesh.h"

namespace engine {

GlMesh& GlMeshCache::get(const std::shared_ptr<const Mesh>& mesh) {
    Entry& entry = entries_[mesh.get()];
    if (!entry.gpu || entry.source.lock() != mesh) {
        entry.source = mesh;
        entry.gpu = std::make_unique<GlMesh>();
    }
    entry.gpu->sync(*mesh);
    return *entry.gpu;
}

void GlMeshCache::dropExpired() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.source.expired())
            it = entries_.erase(it);
        else
            ++it;
    }
}

} // namespace engine
