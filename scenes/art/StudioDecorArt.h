// The studio rewards' decorations for the clinic room (room metres: floor at y = 0, back wall at z = -3):
// a trophy, a framed certificate, balloons, a fish tank and a rug.
#pragma once

#include "scenes/art/ArtPart.h"

namespace art {

inline constexpr int kStudioDecorationCount = 5;

// "StudioDecor_<i + 1>", placed in the room; designs outside the range wrap.
ArtPart MakeStudioDecoration(int index);

} // namespace art
