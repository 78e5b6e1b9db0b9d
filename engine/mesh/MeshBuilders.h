// Procedural meshes for tests and the authored scenes, all with normals and texture coordinates.
#pragma once

#include "engine/mesh/Mesh.h"

namespace engine::MeshBuilders {

// Axis-aligned box centred on the origin: 24 vertices (flat faces), 12 triangles, each face uv 0..1.
Mesh box(const glm::vec3& size = glm::vec3(1.0f));

// Sphere around the origin, poles on the y axis: 2 * segments * (rings - 1) triangles.
// u runs once around (seam duplicated), v from 0 at the bottom to 1 at the top.
Mesh uvSphere(float radius = 0.5f, int segments = 24, int rings = 12);

// Capsule along y: two half spheres joined by a cylinder; totalHeight includes the caps
// (raised to 2 * radius). ringsPerCap latitude bands per half sphere: 4 * segments * ringsPerCap triangles.
Mesh capsule(float radius = 0.5f, float totalHeight = 2.0f, int segments = 24, int ringsPerCap = 6);

// Flat grid in the xz plane facing +y, centred on the origin; cellsX * cellsZ * 2 triangles;
// uv (0,0) at (-x, -z), (1,1) at (+x, +z).
Mesh planeGrid(float width = 10.0f, float depth = 10.0f, int cellsX = 10, int cellsZ = 10);

// Single quad in the xy plane facing -z (towards a camera that looks along +z), uv (0,0) bottom left.
Mesh quad(float width = 1.0f, float height = 1.0f);

} // namespace engine::MeshBuilders
