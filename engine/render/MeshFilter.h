// The mesh an object draws and collides with: a shared mesh, and the object's own copy once it writes.
#pragma once

#include "engine/mesh/Mesh.h"
#include "engine/scene/Component.h"

#include <memory>

namespace engine {

class GameObject;

// Objects made from the same content share one mesh. The first write access (mesh()) gives the object a mesh
// of its own, so erasing one copy's triangles leaves the object it was copied from alone.
class MeshFilter : public Cloneable<MeshFilter> {
  public:
    MeshFilter() = default;
    explicit MeshFilter(std::shared_ptr<Mesh> shared) : shared_(std::move(shared)) {}
    // A clone looks like its original: it shares the mesh the original draws now (its copy, if it made one)
    // and makes a copy of its own on its first write.
    MeshFilter(const MeshFilter& other) : Cloneable(other), shared_(other.currentPtr()) {}

    // The object's own mesh, for writing: copied from the shared mesh on first use (an empty mesh without
    // one).
    Mesh& mesh();
    // The same instance as a handle, for a collider that must follow the edits.
    std::shared_ptr<Mesh> meshInstance();
    // The mesh the object was given; never written through this filter.
    const std::shared_ptr<Mesh>& sharedMesh() const { return shared_; }
    // What is drawn and collided with: the own copy if there is one, else the shared mesh (may be null).
    const Mesh* currentMesh() const { return currentPtr().get(); }
    std::shared_ptr<const Mesh> currentMeshPtr() const { return currentPtr(); }
    bool hasOwnMesh() const { return own_ != nullptr; }

    // Gives the object a new shared mesh and forgets its own copy.
    void setMesh(std::shared_ptr<Mesh> shared);

    // The current mesh of an object's filter, or null: the lookup a mesh collider without a mesh uses (set
    // as soon as any filter exists). A collider added before the first write follows the shared mesh, so
    // write first (or add the collider again) when the collider must see the edits.
    static std::shared_ptr<const Mesh> currentMeshOf(const GameObject& object);

  private:
    const std::shared_ptr<Mesh>& currentPtr() const { return own_ ? own_ : shared_; }

    std::shared_ptr<Mesh> shared_;
    std::shared_ptr<Mesh> own_;
};

} // namespace engine
