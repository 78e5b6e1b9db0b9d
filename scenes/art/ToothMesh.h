// The patient's tooth models: cartoon incisors, canines and molars, their dirt shell, the misshapen
// "shaped" variant with two grindable lumps, and the "hole" cavity variant.
//
// Tooth frame: pivot at the centre of the root-crown joint (the gum line), the crown grows along +y, the
// front (labial) face looks along +z, the width runs along x. Units are the mouth's (a front tooth's crown
// is about 0.4 wide and 0.48 tall; see docs/art-mouth.md).
#pragma once

#include <cstdint>
#include <optional>

#include "engine/mesh/Mesh.h"
#include "scenes/art/PartPose.h"

namespace art {

enum class ToothKind { Incisor, Canine, Molar };

constexpr int kTeethCount = 12;
constexpr int kTeethPerJaw = 6;

// 0..5 upper jaw and 6..11 lower jaw, each left to right as the camera sees them; in a jaw the two ends
// are molars, then canines, then the two front incisors. The ends (0, 5, 6, 11) carry the "shaped" variant.
ToothKind ToothKindAt(int position);
bool IsUpperTooth(int position);
bool HasShapedVariant(int position);
// The seed the mouth uses for the tooth at that position, so every variant of it matches.
std::uint64_t ToothSeedAt(int position);

// A closed, smooth tooth of 300..800 small, even triangles, uv v from the root tip (0) to the crown tip (1).
engine::Mesh MakeToothMesh(ToothKind kind, std::uint64_t seed);
// The tooth at a position, as the mouth places it.
engine::Mesh MakeToothMeshAt(int position);

// The plaque shell drawn over a dirty tooth: the same vertices pushed out along the normals by 3% of the
// tooth's mean size, the very same triangles in the same order (the scraper measures its share of them
// against the tooth's own triangle count).
engine::Mesh MakeDirtLayerMesh(const engine::Mesh& toothMesh);

// A front-face point of the crown at height y (tooth frame), with the surface normal there.
struct SurfacePoint {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 0.0f, 1.0f};
};
SurfacePoint LabialPoint(const engine::Mesh& toothMesh, float y);

// The "shaped" child of a tooth: its own mesh is the base tooth (what is left once ground), its children
// "a" and "b" are the lumps. The grinder's share is a lump's indices over the base's (the lumps' parent),
// so the threshold below makes each lump vanish after about `trianglesToGrind` erased triangles.
struct ShapedTooth {
    engine::Mesh base;
    engine::Mesh pieceA;
    engine::Mesh pieceB;
    PartPose pieceAPose; // in the "shaped" (= tooth) frame
    PartPose pieceBPose;
    float completionThreshold = 0.0f;
    int trianglesToGrind = 0;
};
// Only positions 0, 5, 6 and 11 have one; nullopt elsewhere.
std::optional<ShapedTooth> MakeShapedPieces(int position);

// The "hole" child of a tooth: the tooth with a dimple in its front face (shrunk a hair so the "Fill_Tooth"
// copy covers it once opaque), a dark cavity disc in the dimple and a filling plug that the scene may scale
// or fade in. Disc and plug are centred on their own origin, facing +z, and placed by their poses.
struct CavityTooth {
    engine::Mesh tooth;
    engine::Mesh cavity;
    engine::Mesh fill;
    PartPose cavityPose; // in the tooth frame
    PartPose fillPose;
};
CavityTooth MakeCavityMesh(int position);

} // namespace art
