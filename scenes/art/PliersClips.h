// The extraction clip of each tooth's pliers model: grip, the pull the player drives, the old tooth carried
// off, the new one brought back and clicked into the socket, with the five events the pliers behaviour
// answers.
//
// Paths, relative to the pliers model (the tooth's "plier" object, a child of the tooth at rest pose):
//   ""            the model itself: pulls out along the tooth's crown axis (+y) and toward the camera (+z),
//                 with a wiggle about z; the grabbed "Change_Tooth" is its child and follows.
//   "upperHandle" and "lowerhandle": the two jaws, turned about their local z from open to closed and
//                 back, as the dragged pliers tool turns its own.
#pragma once

#include <string>

#include "engine/animation/AnimationClip.h"

namespace art {

// Event times in seconds.
namespace PlierEventTime {
constexpr float OnStop = 0.40f;            // jaws gripped: holds until the player drags
constexpr float OnChange = 1.50f;          // the tooth is out: runs by itself from here
constexpr float ChangeTeeth = 2.15f;       // carried off-side: the new design is swapped in
constexpr float FinalPlugingSound = 3.20f; // the new tooth clicks into its socket
constexpr float OnAnimComplete = 3.60f;    // jaws open again
} // namespace PlierEventTime

constexpr float kPlierClipLength = 3.65f;

// The model's rest pose and the handles' closed angles, so the clip fits whichever pliers model is used.
struct PlierClipRig {
    glm::vec3 restPosition{0.0f};
    glm::vec3 upperClosedEuler{0.0f};
    glm::vec3 lowerClosedEuler{0.0f};
    // Added to both handles' z when open (the same sign for both, like the dragged tool).
    float openDegrees = -24.0f;
};

// "plier" + the position number, e.g. "plier5".
std::string PlierClipName(int toothPosition);
engine::AnimationClip MakePlierClip(int toothPosition, const PlierClipRig& rig = {});

} // namespace art
