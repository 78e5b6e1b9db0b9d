/*
 * Gives a collider its triangle shape: the mesh is settled at creation or through setMesh, and
 * shape() brings the cached triangles up to date each time it is asked for.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/Log.h"
#include "engine/render/MeshFilter.h"

namespace engine {

void MeshCollider::onCreate() {
    if (mesh_) return;
    mesh_ = MeshFilter::currentMeshOf(gameObject());
    if (!mesh_)
        Log::error("mesh collider on '" + gameObject().name() + "' found no mesh; it collides with nothing");
}

void MeshCollider::setMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }

const Shape& MeshCollider::shape() const {
    // shape_ must go on holding a TriangleMeshShape, or std::get throws.
    auto& meshShape = std::get<TriangleMeshShape>(shape_);
    if (mesh_)
        meshShape.refresh(*mesh_);
    else if (meshShape.triangleCount() != 0)
        meshShape = TriangleMeshShape();
    return shape_;
}

} // namespace engine
