// A surface swept over a (u, v) grid by a function, with optional poles, and smooth normals that ignore
// uv seams: the building block of the mouth's organic shapes (teeth, gums, lips, lumps).
#pragma once

#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/mesh/Mesh.h"

namespace art {

struct SurfaceOptions {
    // The row at v = 0 (or v = 1) collapses to one point, closed by a fan instead of a row of slivers.
    bool poleAtStart = false;
    bool poleAtEnd = false;
    // u wraps around (column `columns` repeats column 0's positions exactly, with u = 1 for the seam).
    bool wrapU = true;
};

// `at(u, v)` for u, v in [0, 1]: columns * rows quads (fans at poles), uv = (u, v). Winding is whatever the
// grid gives; orient it with orientTriangles. Normals are welded smooth normals.
engine::Mesh parametricSurface(std::string name, int columns, int rows,
                               const std::function<glm::vec3(float u, float v)>& at,
                               SurfaceOptions options = {});

// Area-weighted vertex normals averaged over every vertex at the same position, so seams and pole fans
// shade smoothly.
void weldedSmoothNormals(engine::Mesh& mesh);

// Flips every triangle when most of the surface faces against `outward(position)` (area weighted), then
// recomputes welded normals. For closed shapes pass "away from the centre".
void orientTriangles(engine::Mesh& mesh, const std::function<glm::vec3(glm::vec3)>& outward);

// Moves each vertex by `offset` along its normal (an inflated or shrunk shell with the same triangles).
void offsetAlongNormals(engine::Mesh& mesh, float offset);

// The mesh moved by a matrix (normals by its inverse transpose), triangles unchanged.
engine::Mesh transformedMesh(const engine::Mesh& mesh, const glm::mat4& matrix);

// Rotation taking +z to `direction` (unit), with +y kept as close to `up` as possible.
glm::mat4 facing(const glm::vec3& direction, const glm::vec3& up = glm::vec3(0.0f, 1.0f, 0.0f));

} // namespace art
