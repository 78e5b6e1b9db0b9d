// A collider over a mesh: ray hits report the triangle index and texture coordinate of the hit point.
#pragma once

#include <memory>

#include "engine/mesh/Mesh.h"
#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider : public Cloneable<MeshCollider, Collider> {
  public:
    MeshCollider() = default;
    // Collides with this mesh (shared, not copied); without one it takes the object's current mesh (its mesh
    // filter's) when it is created.
    explicit MeshCollider(std::shared_ptr<const Mesh> mesh) : mesh_(std::move(mesh)) {}

    void setMesh(std::shared_ptr<const Mesh> mesh);
    const std::shared_ptr<const Mesh>& mesh() const { return mesh_; }
    // Follows the mesh's latest edits (erased triangles) before the shape is used.
    const Shape& shape() const override;

  protected:
    void onCreate() override;

  private:
    std::shared_ptr<const Mesh> mesh_;
    mutable Shape shape_ = TriangleMeshShape{};
};

} // namespace engine
