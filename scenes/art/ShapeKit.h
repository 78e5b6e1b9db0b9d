// Shared shape helpers for the procedural art: revolved profiles, rounded boxes, tubes along curves,
// ellipsoids, transforms and merges of meshes.
#pragma once

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/mesh/Mesh.h"

namespace art::ShapeKit {

// ---- Clinic art block (revolve, rounded box, tube, ellipsoid, transform, merge) ----

// Revolves a profile of (radius, height) points, listed bottom to top, around the y axis. Normals come
// from the profile's slope; a point repeated twice makes a hard edge there. A point of radius 0 closes
// the surface (a pole). u runs once around, v along the profile by length.
engine::Mesh lathe(const std::vector<glm::vec2>& profile, int segments = 24);

// A cylinder along y from y = 0 to y = height, bottom radius r0 and top radius r1, capped both ends.
engine::Mesh taperedCylinder(float r0, float r1, float height, int segments = 20);

// A box centred on the origin whose edges and corners are rounded by `radius` (clamped to half the
// smallest side); `steps` rows per rounded edge. Each face has its own uv 0..1.
engine::Mesh roundedBox(const glm::vec3& size, float radius, int steps = 3);

// An ellipsoid around the origin with the given radii (poles on y).
engine::Mesh ellipsoid(const glm::vec3& radii, int segments = 20, int rings = 12);

// A round tube through the points with a radius at each point; ends whose radius is 0 come to a point,
// other ends are capped. `closed` joins the last point back to the first (a ring, no caps).
engine::Mesh tube(const std::vector<glm::vec3>& points, const std::vector<float>& radii, int sides = 10,
                  bool closed = false);

// The mesh moved by a matrix (normals by its inverse transpose).
engine::Mesh transformed(const engine::Mesh& mesh, const glm::mat4& matrix);
// Adds `part`, moved by the matrix, to `into`.
void append(engine::Mesh& into, const engine::Mesh& part, const glm::mat4& matrix = glm::mat4(1.0f));

// Moves every vertex by a function of its position and recomputes normals (smooth where vertices are
// shared).
void deform(engine::Mesh& mesh, const std::function<glm::vec3(glm::vec3)>& move);

// A translate * rotate (Euler degrees, Z then X then Y like Transform) * scale matrix.
glm::mat4 place(const glm::vec3& position, const glm::vec3& eulerDegrees = glm::vec3(0.0f),
                const glm::vec3& scale = glm::vec3(1.0f));

} // namespace art::ShapeKit
