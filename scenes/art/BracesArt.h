// The braces of each tooth: the bracket, its joint ball and the two wire stubs that meet the neighbours'
// halfway, and the soft ring that marks a tooth waiting for its bracket.
#pragma once

#include "engine/mesh/Mesh.h"
#include "scenes/art/PartPose.h"

namespace art {

// Neighbours along a jaw as the camera sees it (0..5 upper, 6..11 lower); -1 at the ends of a row.
int LeftNeighborOf(int position);
int RightNeighborOf(int position);

struct BracketParts {
    int position = 0;
    int leftNeighbor = -1;
    int rightNeighbor = -1;
    // The bracket object ("braces"): its own mesh is the bracket plate, centred on its origin, +z out of
    // the tooth's front face. Its pose is in the tooth frame.
    engine::Mesh body;
    PartPose bracketPose;
    // Children of the bracket, all at the identity pose (their meshes are already placed in the bracket's
    // frame): "Sphere" the joint ball at sphereCentre, "LeftCylinder" / "RightCylinder" the wire from the
    // ball to the point halfway to the neighbour's ball, so both halves meet. At a row end the missing side
    // gets a short stub that the game never shows.
    engine::Mesh sphere;
    engine::Mesh leftCylinder;
    engine::Mesh rightCylinder;
    glm::vec3 sphereCentre{0.0f};
    // The "bracesIndicate" marker: a soft ring round the bracket spot, pose in the tooth frame, facing +z.
    engine::Mesh marker;
    PartPose markerPose;
};

BracketParts MakeBracketParts(int position);

} // namespace art
