// GPU copies of the meshes being drawn, kept while the mesh lives and uploaded again when it changes.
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

  private:
    struct Entry {
        std::weak_ptr<const Mesh> source;
        std::unique_ptr<GlMesh> gpu;
    };
    std::unordered_map<const Mesh*, Entry> entries_;
};

} // namespace engine
