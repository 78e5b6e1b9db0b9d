// Turns meshes, art parts and poses into the mouth stage's scene objects.
#include "scenes/clinic/MouthObjects.h"

#include <memory>

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "scenes/art/SharedMeshes.h"

namespace mouth_authoring {

namespace {
// Takes a mesh that is already shared, so the two spawners below differ only in where they get it.
engine::GameObject& SpawnShared(engine::Scene& scene, std::string name, engine::GameObject& parent,
                                std::shared_ptr<engine::Mesh> mesh, const engine::Material& material) {
    engine::GameObject& object = scene.createObject(std::move(name), &parent);
    object.addComponent<engine::MeshFilter>(std::move(mesh));
    object.addComponent<engine::MeshRenderer>(material);
    return object;
}
} // namespace

engine::GameObject& SpawnMesh(engine::Scene& scene, std::string name, engine::GameObject& parent,
                              const engine::Mesh& mesh, const engine::Material& material) {
    return SpawnShared(scene, std::move(name), parent, art::SharedMesh(mesh), material);
}

// Recurses through part.children, so the object tree mirrors the art tree. A part without a mesh
// becomes a bare object that still poses its children.
engine::GameObject& SpawnArtPart(engine::Scene& scene, const art::ArtPart& part, engine::GameObject& parent) {
    engine::GameObject& object =
        part.hasMesh() ? SpawnShared(scene, part.name, parent, art::SharedMesh(part), part.material)
                       : scene.createObject(part.name, &parent);
    // These are local values: under an unrotated, unscaled parent at x 2, a part at x 1 ends up at
    // x 3 in the space the parent sits in.
    object.transform().setLocalPosition(part.position);
    object.transform().setLocalEulerAngles(part.euler);
    object.transform().setLocalScale(part.scale);
    for (const art::ArtPart& child : part.children) SpawnArtPart(scene, child, object);
    // An inactive part still gets its whole subtree, so switching it on later needs no building.
    if (!part.active) object.setActive(false);
    return object;
}

// Replaces the whole local transform, so a pose applied after SpawnArtPart overrides the part's
// own placement instead of adding to it.
void ApplyPose(engine::GameObject& object, const art::PartPose& pose) {
    object.transform().setLocalPosition(pose.position);
    object.transform().setLocalRotation(pose.rotation);
    object.transform().setLocalScale(pose.scale);
}

engine::Material MakeMaterial(std::string name, glm::vec4 colour, std::string texture) {
    engine::Material material(std::move(name), colour);
    material.texture = std::move(texture);
    return material;
}

} // namespace mouth_authoring
