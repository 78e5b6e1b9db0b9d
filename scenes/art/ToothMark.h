// The molar silhouette both splashes draw: a rounded crown on two roots, as one signed distance.
#pragma once

#include <glm/glm.hpp>

namespace art {

// A tooth centred on `centre`, `size` pixels wide (about as tall), crown up.
float toothShape(glm::vec2 p, glm::vec2 centre, float size);

} // namespace art
