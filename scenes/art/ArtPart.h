// A named piece of a procedural model: mesh, material, local pose and child pieces, as plain data the
// scene authoring turns into objects.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/mesh/Mesh.h"
#include "engine/render/Material.h"

namespace art {

struct ArtPart {
    std::string name;
    engine::Mesh mesh; // no vertices: a pivot with no renderer
    engine::Material material;
    glm::vec3 position{0.0f};
    glm::vec3 euler{0.0f}; // degrees, the Transform's order
    glm::vec3 scale{1.0f};
    bool active = true;
    std::vector<ArtPart> children;
    // The mesh once moved out by ShareMeshes (then `mesh` is empty): cached art is drawn from it by every
    // scene without a copy.
    std::shared_ptr<engine::Mesh> shared;

    bool hasMesh() const { return mesh.vertexCount() > 0 || (shared && shared->vertexCount() > 0); }
    // Adds a child and returns it (valid until the next add on this part).
    ArtPart& add(ArtPart child);
    // The part at a path of child names below this one ("" is this part), or nullptr.
    const ArtPart* find(std::string_view path) const;
    // Calls fn(part, path) for this part and every descendant, parents first.
    template <class Fn> void visit(Fn&& fn, const std::string& path = "") const {
        fn(*this, path);
        for (const ArtPart& c : children) c.visit(fn, path.empty() ? c.name : path + "/" + c.name);
    }
};

// A part with a mesh and a plain colour.
ArtPart MakePart(std::string name, engine::Mesh mesh, std::string materialName, glm::vec4 colour,
                 glm::vec3 position = glm::vec3(0.0f), glm::vec3 euler = glm::vec3(0.0f));
// A pivot with no mesh.
ArtPart MakePivot(std::string name, glm::vec3 position = glm::vec3(0.0f), glm::vec3 euler = glm::vec3(0.0f));

// Moves the mesh of the part and of each descendant into its `shared` handle.
void ShareMeshes(ArtPart& part);

// "#rrggbb" as a colour.
glm::vec4 Hex(unsigned rgb, float alpha = 1.0f);

} // namespace art
