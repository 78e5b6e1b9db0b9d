// One drawn instance of each unchanged content mesh: the objects of a scene (and of the next one, made while
// this one still stands) point at it instead of each holding a copy. A behaviour that edits an object's mesh
// gets a copy of its own from the mesh filter on its first write, so sharing never shows.
#pragma once

#include <memory>

#include "engine/mesh/Mesh.h"
#include "scenes/art/ArtPart.h"

namespace art {

// A mesh equal to `mesh` (same revision, name and sidedness), shared with every other caller while anyone
// holds it. Safe from any thread.
std::shared_ptr<engine::Mesh> SharedMesh(const engine::Mesh& mesh);
// What the part's object draws: its shared handle if it has one, else SharedMesh(part.mesh).
std::shared_ptr<engine::Mesh> SharedMesh(const ArtPart& part);

} // namespace art
