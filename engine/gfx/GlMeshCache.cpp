// Keyed by address and checked by handle: a new mesh at a freed address gets a fresh upload.
#include "engine/gfx/GlMeshCache.h"

#include "engine/mesh/Mesh.h"

#include <unordered_set>

namespace engine {

GlMesh& GlMeshCache::get(const std::shared_ptr<const Mesh>& mesh) {
    Entry& entry = entries_[mesh.get()];
    if (!entry.gpu || entry.source.lock() != mesh) {
        entry.source = mesh;
        entry.gpu.reset();
        // An unchanged copy of a mesh already on the GPU (the same revision) draws from its buffers.
        if (auto it = byRevision_.find(mesh->revision()); it != byRevision_.end())
            if (std::shared_ptr<GlMesh> shared = it->second.lock();
                shared && shared->uploaded() && shared->revision() == mesh->revision())
                entry.gpu = std::move(shared);
        if (!entry.gpu) entry.gpu = std::make_shared<GlMesh>();
    }
    if (!entry.gpu->uploaded() || entry.gpu->revision() != mesh->revision()) {
        // Another mesh still draws the old revision from these buffers: this one gets buffers of its own.
        if (entry.gpu.use_count() > 1) entry.gpu = std::make_shared<GlMesh>();
        entry.gpu->upload(*mesh);
        byRevision_[mesh->revision()] = entry.gpu;
    }
    return *entry.gpu;
}

void GlMeshCache::dropExpired() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.source.expired())
            it = entries_.erase(it);
        else
            ++it;
    }
    for (auto it = byRevision_.begin(); it != byRevision_.end();) {
        if (it->second.expired())
            it = byRevision_.erase(it);
        else
            ++it;
    }
}

std::size_t GlMeshCache::uploads() const {
    std::unordered_set<const GlMesh*> distinct;
    for (const auto& [mesh, entry] : entries_) distinct.insert(entry.gpu.get());
    return distinct.size();
}

} // namespace engine
