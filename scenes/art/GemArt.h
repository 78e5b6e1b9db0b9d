// The jewel a bling treatment sets on a tooth: a small brilliant-cut stone with hard facets, and where it
// sits on each tooth's front face.
#pragma once

#include <glm/glm.hpp>

#include "engine/mesh/Mesh.h"
#include "scenes/art/PartPose.h"

namespace art {

// Radius of the stone's girdle (a front crown is about 0.4 wide).
inline constexpr float kGemRadius = 0.065f;
// The stone's colour: a vivid sky blue that stands out on white enamel and matches the wand's gem.
inline constexpr unsigned kGemColour = 0x1E9BFF;

// A round brilliant centred on its girdle: the flat table faces +z, the crown rises to it, the pointed
// pavilion runs back along -z. Every facet has its own vertices and normal, so each one catches the light
// on its own.
engine::Mesh MakeGemMesh(float radius = kGemRadius, int sides = 8);

// The stone's pose in the tooth frame of tooth `position`: on the crown's front face, toward the biting
// edge, its table facing out along the surface and its pavilion sunk into the enamel.
PartPose GemPoseOf(int position);

} // namespace art
