// Copy-on-write mesh access for scene objects.
#include "engine/render/MeshFilter.h"

#include "engine/scene/GameObject.h"

namespace engine {

Mesh& MeshFilter::mesh() { return *meshInstance(); }

std::shared_ptr<Mesh> MeshFilter::meshInstance() {
    if (!own_) own_ = shared_ ? std::make_shared<Mesh>(*shared_) : std::make_shared<Mesh>();
    return own_;
}

void MeshFilter::setMesh(std::shared_ptr<Mesh> shared) {
    shared_ = std::move(shared);
    // A handle given out earlier by meshInstance() keeps the old copy alive, but the next write
    // makes a new copy, so edits from then on no longer reach that handle.
    own_.reset();
}

std::shared_ptr<const Mesh> MeshFilter::currentMeshOf(const GameObject& object) {
    const MeshFilter* filter = object.getComponent<MeshFilter>();
    return filter ? filter->currentMeshPtr() : nullptr;
}

} // namespace engine
