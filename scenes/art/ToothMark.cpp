// The molar silhouette: crown, two bumps on top and two tapering roots blended into one shape.
#include "scenes/art/ToothMark.h"

#include "scenes/art/Painter.h"

namespace art {

float toothShape(glm::vec2 p, glm::vec2 centre, float size) {
    const float s = size / 2.0f;
    // In units of half the width, y down.
    const float crown =
        roundedBox(p, centre + glm::vec2(0, -0.12f * s), glm::vec2(0.92f, 0.55f) * s, 0.45f * s);
    const float bumpLeft = circle(p, centre + glm::vec2(-0.45f, -0.55f) * s, 0.47f * s);
    const float bumpRight = circle(p, centre + glm::vec2(0.45f, -0.55f) * s, 0.47f * s);
    const float rootLeft =
        capsule(p, centre + glm::vec2(-0.5f, 0.2f) * s, centre + glm::vec2(-0.42f, 0.82f) * s, 0.25f * s);
    const float rootRight =
        capsule(p, centre + glm::vec2(0.5f, 0.2f) * s, centre + glm::vec2(0.42f, 0.82f) * s, 0.25f * s);
    float d = smoothUnion(crown, bumpLeft, 0.12f * s);
    d = smoothUnion(d, bumpRight, 0.12f * s);
    d = smoothUnion(d, rootLeft, 0.18f * s);
    d = smoothUnion(d, rootRight, 0.18f * s);
    return d;
}

} // namespace art
