// Builds the object tree of an art part.
#include "scenes/clinic/ArtObjects.h"

#include <memory>

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "scenes/art/SharedMeshes.h"

namespace clinic_authoring {

engine::GameObject& SpawnArtPart(engine::Scene& scene, const art::ArtPart& part, engine::GameObject* parent,
                                 engine::MaterialLibrary& library) {
    engine::GameObject& object = scene.createObject(part.name, parent);
    engine::Transform& t = object.transform();
    t.setLocalPosition(part.position);
    t.setLocalEulerAngles(part.euler);
    t.setLocalScale(part.scale);
    if (part.hasMesh()) {
        if (!library.contains(part.material.name)) library.table.add(part.material);
        object.addComponent<engine::MeshFilter>(art::SharedMesh(part));
        object.addComponent<engine::MeshRenderer>(library.instantiate(part.material.name));
    }
    for (const art::ArtPart& child : part.children) SpawnArtPart(scene, child, &object, library);
    // Inactive last, so the children are made under their parent as authored.
    if (!part.active) object.setActive(false);
    return object;
}

} // namespace clinic_authoring
