// Transforming axis-aligned boxes between spaces.
#include "engine/math/Bounds.h"

#include <cmath>

namespace engine {

Bounds transformBounds(const glm::mat4& m, const Bounds& local) {
    if (local.empty()) return {};
    // Arvo's method: the new box from the centre and the absolute matrix times the extents.
    const glm::vec3 c = glm::vec3(m * glm::vec4(local.center(), 1.0f));
    const glm::vec3 e = local.extents();
    glm::vec3 r(0.0f);
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row) r[row] += std::fabs(m[col][row]) * e[col];
    return {c - r, c + r};
}

} // namespace engine
