// Child lookup and small constructors of the procedural model pieces.
#include "scenes/art/ArtPart.h"

namespace art {

// Builds, searches and prepares trees of model pieces. MakePart and MakePivot return parts by
// value, add moves them into a parent, and once a tree is complete ShareMeshes walks it to put its
// geometry behind shared handles.
ArtPart& ArtPart::add(ArtPart child) {
    children.push_back(std::move(child));
    return children.back();
}

const ArtPart* ArtPart::find(std::string_view path) const {
    if (path.empty()) return this;
    std::size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    // Only the first child with the name is followed, so among duplicates the later ones are not
    // reached. For "head/bulb" the child "head" is asked for "bulb".
    for (const ArtPart& c : children)
        if (c.name == head) return slash == std::string_view::npos ? &c : c.find(path.substr(slash + 1));
    return nullptr;
}

ArtPart MakePart(std::string name, engine::Mesh mesh, std::string materialName, glm::vec4 colour,
                 glm::vec3 position, glm::vec3 euler) {
    ArtPart p;
    p.name = std::move(name);
    p.mesh = std::move(mesh);
    p.mesh.name = p.name;
    p.material = engine::Material(std::move(materialName), colour);
    p.position = position;
    p.euler = euler;
    return p;
}

ArtPart MakePivot(std::string name, glm::vec3 position, glm::vec3 euler) {
    ArtPart p;
    p.name = std::move(name);
    p.position = position;
    p.euler = euler;
    return p;
}

void ShareMeshes(ArtPart& part) {
    // Pivots have no vertices and get no handle. A part already shared is empty too, so a second
    // call leaves its handle as it is.
    if (part.mesh.vertexCount() > 0) {
        part.mesh.shrinkToFit(); // kept for the whole process
        part.shared = std::make_shared<engine::Mesh>(std::move(part.mesh));
        part.mesh = engine::Mesh();
    }
    for (ArtPart& c : part.children) ShareMeshes(c);
}

glm::vec4 Hex(unsigned rgb, float alpha) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(rgb & 0xff) / 255.0f, alpha};
}

} // namespace art
