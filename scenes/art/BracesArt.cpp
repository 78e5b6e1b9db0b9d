// Builds each tooth's bracket, joint, wire stubs and marker ring from the mouth layout.
#include "scenes/art/BracesArt.h"

#include "engine/mesh/MeshBuilders.h"
#include "scenes/art/MouthArt.h"
#include "scenes/art/ParametricSurface.h"
#include "scenes/art/ToothMesh.h"

#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace art {

namespace {

// Works out the braces of one tooth at a time, mostly in the frame of its own bracket.
// MakeBracketParts sets the bracket on the tooth, carries the ball centres of the tooth and its
// neighbours into mouth space, and ends each wire at the midpoint between two balls. Both teeth of
// a pair arrive at the same midpoint, so their wires meet although they are built separately.
constexpr float kWireRadius = 0.014f;
const glm::vec3 kPlateHalfSize(0.062f, 0.052f, 0.018f);

// A fractional power of a negative number is NaN, so the magnitude is raised and the sign put
// back: -0.25 with exponent 0.5 gives -0.5.
float signedPow(float x, float e) { return std::copysign(std::pow(std::abs(x), e), x); }

// A soft-cornered plate: a superellipsoid, boxy but with no hard edge.
engine::Mesh plate() {
    engine::Mesh mesh = parametricSurface(
        "BracketPlate", 16, 10,
        [](float u, float v) {
            const float theta = glm::two_pi<float>() * u;
            const float phi = glm::pi<float>() * v;
            // An exponent of 1 would give an ellipsoid; 0.5 pushes the corners out. At 45 degrees
            // the cosine 0.71 becomes 0.84, so the outline reaches 84% of the half size on both
            // axes at once.
            const float e = 2.0f / 4.0f;
            const float s = signedPow(std::sin(phi), e);
            return kPlateHalfSize * glm::vec3(s * signedPow(std::cos(theta), e), -signedPow(std::cos(phi), e),
                                              s * signedPow(std::sin(theta), e));
        },
        {true, true, true});
    // The plate is convex round its origin, so a point on it serves as its own outward direction.
    orientTriangles(mesh, [](glm::vec3 p) { return p; });
    return mesh;
}

engine::Mesh ring(float majorRadius, float minorRadius) {
    engine::Mesh mesh =
        parametricSurface("BracesMarker", 28, 8,
                          [=](float u, float v) {
                              const float a = glm::two_pi<float>() * u;
                              const float b = glm::two_pi<float>() * v;
                              const float r = majorRadius + minorRadius * std::cos(b);
                              return glm::vec3(r * std::cos(a), r * std::sin(a), minorRadius * std::sin(b));
                          },
                          {false, false, true});
    // Outward on a ring means away from the middle of the tube, not from the origin. For the inner
    // point (0.084, 0, 0) of a ring of radius 0.1 this gives -0.016 along x, rightly pointing into
    // the hole.
    orientTriangles(mesh, [=](glm::vec3 p) {
        const glm::vec2 flat(p.x, p.y);
        const glm::vec2 core =
            glm::length(flat) > 1e-6f ? glm::normalize(flat) * majorRadius : glm::vec2(0.0f);
        return p - glm::vec3(core, 0.0f);
    });
    return mesh;
}

// A rounded wire from a to b.
engine::Mesh wire(const char* name, glm::vec3 a, glm::vec3 b) {
    const float length = glm::length(b - a);
    // The added radius at each end carries the rounded tips past a and b, so two halves that meet
    // at a point overlap there.
    engine::Mesh capsule = engine::MeshBuilders::capsule(kWireRadius, length + 2.0f * kWireRadius, 10, 3);
    // Turns the capsule's y axis onto +z, the axis that facing aims along the wire. The product
    // below applies this first and the move to the midpoint last; a and b must differ, or there is
    // no direction to aim along.
    const glm::mat4 alongY = glm::rotate(glm::mat4(1.0f), glm::half_pi<float>(), glm::vec3(1.0f, 0.0f, 0.0f));
    const glm::mat4 m = glm::translate(glm::mat4(1.0f), (a + b) * 0.5f) * facing(b - a) * alongY;
    engine::Mesh out = transformedMesh(capsule, m);
    out.name = name;
    return out;
}

// Where the bracket of a tooth sits, in the tooth frame: on the middle of the crown's front face.
PartPose bracketPoseOf(int position) {
    const engine::Mesh tooth = MakeToothMeshAt(position);
    const SurfacePoint spot = LabialPoint(tooth, tooth.bounds().max.y * 0.5f);
    PartPose pose;
    // Moves the plate's centre out by 0.0144, less than its half thickness of 0.018, so its back
    // sinks 0.0036 into the tooth and no gap shows.
    pose.position = spot.position + spot.normal * kPlateHalfSize.z * 0.8f;
    pose.rotation = glm::quat_cast(glm::mat3(facing(spot.normal)));
    return pose;
}

// The centre lies 0.03 out. With the ball's radius of 0.026 it starts at 0.004, well inside the
// plate, whose front is at 0.018.
const glm::vec3 kSphereCentre(0.0f, 0.0f, kPlateHalfSize.z + 0.012f);

} // namespace

// The remainder restarts at each jaw, so tooth 6 has no left neighbour and is not joined to tooth
// 5.
int LeftNeighborOf(int position) { return position % kTeethPerJaw == 0 ? -1 : position - 1; }
int RightNeighborOf(int position) { return position % kTeethPerJaw == kTeethPerJaw - 1 ? -1 : position + 1; }

BracketParts MakeBracketParts(int position) {
    const auto teeth = MakeToothPlacements();
    BracketParts parts;
    parts.position = position;
    parts.leftNeighbor = LeftNeighborOf(position);
    parts.rightNeighbor = RightNeighborOf(position);
    parts.body = plate();
    parts.bracketPose = bracketPoseOf(position);
    parts.sphereCentre = kSphereCentre;
    parts.sphere = engine::MeshBuilders::uvSphere(0.026f, 14, 8);
    parts.sphere = transformedMesh(parts.sphere, glm::translate(glm::mat4(1.0f), kSphereCentre));
    parts.sphere.name = "BracesJoint";

    // Mouth-from-bracket of any tooth, to meet a neighbour's ball halfway.
    const auto bracketToMouth = [&](int p) {
        return teeth[static_cast<std::size_t>(p)].pose.matrix() * bracketPoseOf(p).matrix();
    };
    const glm::mat4 mine = bracketToMouth(position);
    const glm::mat4 mouthToMine = glm::inverse(mine);
    const glm::vec3 myBall = glm::vec3(mine * glm::vec4(kSphereCentre, 1.0f));
    // The average is taken in mouth space, the one frame both teeth share, then brought back into
    // this bracket's frame, where the wire is built.
    const auto halfwayTo = [&](int neighbour) {
        const glm::vec3 theirs = glm::vec3(bracketToMouth(neighbour) * glm::vec4(kSphereCentre, 1.0f));
        return glm::vec3(mouthToMine * glm::vec4((myBall + theirs) * 0.5f, 1.0f));
    };
    // The ends that have a neighbour are found first, since a stub at a row end is aimed from the
    // opposite end. Tooth 0 gets its right end from tooth 1 and then its left stub from that.
    glm::vec3 leftEnd{}, rightEnd{};
    if (parts.leftNeighbor >= 0) leftEnd = halfwayTo(parts.leftNeighbor);
    if (parts.rightNeighbor >= 0) rightEnd = halfwayTo(parts.rightNeighbor);
    // A row end: a short stub pointing away from the one neighbour.
    if (parts.leftNeighbor < 0) leftEnd = kSphereCentre - glm::normalize(rightEnd - kSphereCentre) * 0.05f;
    if (parts.rightNeighbor < 0) rightEnd = kSphereCentre - glm::normalize(leftEnd - kSphereCentre) * 0.05f;
    parts.leftCylinder = wire("BracesWireLeft", kSphereCentre, leftEnd);
    parts.rightCylinder = wire("BracesWireRight", kSphereCentre, rightEnd);

    // The inner edge, at 0.084, clears the plate's half width of 0.062, so the ring runs round the
    // bracket spot without cutting into it.
    parts.marker = ring(0.1f, 0.016f);
    parts.markerPose = parts.bracketPose;
    return parts;
}

} // namespace art
