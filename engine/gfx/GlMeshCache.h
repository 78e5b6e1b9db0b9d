// GPU copies of the meshes being drawn, kept while the mesh lives and uploaded again when it changes. Meshes
// of one revision (unchanged copies of one content mesh, as a scene reload makes) share one GPU copy.
#pragma once

#include "engine/gfx/GlMesh.h"

#include <memory>
#include <unordered_map>

namespace engine {

class Mesh;

class GlMeshCache {
  public:
    // The GPU mesh for `mesh`, in step with its current revision.
    GlMesh& get(const std::shared_ptr<const Mesh>& mesh);
    // Releases the copies of meshes nobody holds any more.
    void dropExpired();
    std::size_t size() const { return entries_.size(); }
    // GPU meshes alive (fewer than size() when copies share one).
    std::size_t uploads() const;

  private:
    struct Entry {
        std::weak_ptr<const Mesh> source;
        std::shared_ptr<GlMesh> gpu;
    };
    std::unordered_map<const Mesh*, Entry> entries_;
    std::unordered_map<std::uint64_t, std::weak_ptr<GlMesh>> byRevision_;
};

} // namespace engine
