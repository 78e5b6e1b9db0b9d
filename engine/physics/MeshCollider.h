// A collider over a mesh: ray hits report the triangle index and texture coordinate of the hit point.
#pragma once

#include <memory>

#include "engine/mesh/Mesh.h"
#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider : public Cloneable<MeshCollider, Collider> {
public:
    MeshCollider() = default;
    // Collides with this mesh (shared, not copied); without one it takes the object's current mesh when it is
    // created.
    explicit MeshCollider(std::shared_ptr<const Mesh> mesh) : mesh_(std::move(mesh)) {}

    void setMesh(std::shared_ptr<const Mesh> mesh);
    const std::shared_ptr<const Mesh>& mesh() const { return mesh_; }
    // Follows the mesh's latest edits (erased triangles) before the shape is used.
    const Shape& shape() const override;

    // Where a collider without a mesh of its own looks for the object's mesh (the render layer sets it).
    using MeshLookup = std::shared_ptr<const Mesh> (*)(const GameObject&);
    static void setMeshLookup(MeshLookup lookup);

protected:
    void onCreate() override;

private:
    std::shared_ptr<const Mesh> mesh_;
    mutable Shape shape_ = TriangleMeshShape{};
};

} // namespace engine
