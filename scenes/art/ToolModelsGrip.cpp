// The three tools that hold or place something: the gem wand, the bracket tweezers and the pliers.
#include <glm/gtc/matrix_transform.hpp>

#include "scenes/art/ShapeKit.h"
#include "scenes/art/ToolModelKit.h"

namespace art::toolbuilders {

using toolkit::kChrome;
using toolkit::kLavender;
using toolkit::kPink;
using toolkit::latheAlongTip;
using toolkit::merged;
using toolkit::part;
using toolkit::ringAround;
using toolkit::smoothTube;

namespace {

// Builds three tools as trees of coloured parts under the model pivot, with the grip toward +z and
// the working end toward -z. Each builder first sets tipOffset to the z where its foremost part
// ends, then adds parts whose ends overlap so no gap shows between them. The tweezers and the
// pliers get their lower halves by mirroring paths in y before the tubes are made. None of the
// three sets a marker base.
constexpr unsigned kGold = 0xFFC94D;

// The same path with y mirrored: the pliers' and tweezers' lower halves.
std::vector<glm::vec3> mirroredY(std::vector<glm::vec3> points) {
    // The list is a copy, so the caller's path stays as it was for the upper arm. Mirroring the
    // path and not the finished mesh also keeps the triangles facing outward.
    for (glm::vec3& p : points) p.y = -p.y;
    return points;
}

} // namespace

void buildBling(ToolModel& model) {
    // This is where the gem ends: it starts at -0.93 and is 0.22 long. Move the two together.
    model.tipOffset = {0.0f, 0.0f, -1.15f};
    ArtPart& body = toolkit::modelPivot(model);
    // The profile starts and ends at radius 0, which closes both ends. It runs from z = 0.62 to
    // -0.465, and the shaft starts at -0.44 so that its blunt end is hidden inside.
    body.add(part(model, "Handle",
                  latheAlongTip({{0.0f, 0.0f},
                                 {0.045f, 0.008f},
                                 {0.068f, 0.035f},
                                 {0.078f, 0.08f},
                                 {0.08f, 0.2f},
                                 {0.074f, 0.5f},
                                 {0.07f, 0.75f},
                                 {0.078f, 0.9f},
                                 {0.074f, 0.98f},
                                 {0.05f, 1.04f},
                                 {0.032f, 1.08f},
                                 {0.0f, 1.085f}},
                                0.62f),
                  kPink));
    // The rings' centre lines sit just outside the handle, about 0.075 wide in radius at z = 0.15
    // against 0.079, so their inner side is sunk in and no gap shows.
    body.add(part(model, "GripBands",
                  merged({ringAround(0.15f, 0.079f, 0.014f), ringAround(-0.1f, 0.078f, 0.014f)}), kLavender));
    body.add(
        part(model, "Shaft",
             latheAlongTip({{0.0f, 0.0f}, {0.026f, 0.005f}, {0.024f, 0.3f}, {0.022f, 0.46f}, {0.0f, 0.465f}},
                           -0.44f, 14),
             kChrome));
    // Flares from the shaft's width to a radius of 0.075 at z = -0.955, then closes at -0.965. The
    // gem starts at -0.93, so its base sits inside this cup.
    body.add(part(model, "GemSetting",
                  latheAlongTip({{0.0f, 0.0f},
                                 {0.028f, 0.005f},
                                 {0.04f, 0.03f},
                                 {0.068f, 0.07f},
                                 {0.075f, 0.085f},
                                 {0.05f, 0.092f},
                                 {0.0f, 0.095f}},
                                -0.87f),
                  kGold));
    // Few sides on purpose: a cut-stone outline.
    body.add(part(
        model, "Gem",
        latheAlongTip(
            {{0.0f, 0.0f}, {0.05f, 0.015f}, {0.08f, 0.06f}, {0.078f, 0.085f}, {0.045f, 0.15f}, {0.0f, 0.22f}},
            -0.93f, 8),
        0x7FE8FF));
    // Little diamond glints floating round the gem.
    const engine::Mesh glint = ShapeKit::ellipsoid({0.03f, 0.03f, 0.008f}, 4, 2);
    // The centres lie 0.125 or more from the axis while the gem's radius is at most 0.08, which
    // keeps the glints clear of it.
    engine::Mesh glints = ShapeKit::transformed(glint, ShapeKit::place({0.11f, 0.07f, -1.0f}, {0, 0, 10}));
    // The same small mesh is appended again with its own place, turn and scale, so the three
    // glints differ but form a single part with one material.
    ShapeKit::append(glints, glint, ShapeKit::place({-0.1f, 0.1f, -0.95f}, {0, 0, -15}, glm::vec3(0.7f)));
    ShapeKit::append(glints, glint, ShapeKit::place({0.06f, -0.11f, -1.05f}, {0, 0, 30}, glm::vec3(0.55f)));
    body.add(part(model, "Sparkles", std::move(glints), 0xFFF3B0));
}

void buildBraces(ToolModel& model) {
    // The front of the bracket: its centre is at -1.032 and half its 0.036 depth is 0.018, which
    // makes -1.05.
    model.tipOffset = {0.0f, 0.0f, -1.05f};
    ArtPart& body = toolkit::modelPivot(model);
    body.add(part(model, "Handle",
                  latheAlongTip({{0.0f, 0.0f},
                                 {0.04f, 0.006f},
                                 {0.062f, 0.03f},
                                 {0.07f, 0.08f},
                                 {0.066f, 0.35f},
                                 {0.06f, 0.6f},
                                 {0.066f, 0.75f},
                                 {0.062f, 0.84f},
                                 {0.045f, 0.9f},
                                 {0.0f, 0.92f}},
                                0.6f),
                  0x3CC8C8));
    // The three centre lines follow the handle's taper, 0.068, 0.067 and 0.065, so the bands stand
    // out by a similar amount along it.
    body.add(part(model, "GripBands",
                  merged({ringAround(0.2f, 0.068f, 0.012f), ringAround(0.05f, 0.067f, 0.012f),
                          ringAround(-0.1f, 0.065f, 0.012f)}),
                  0xFF9E7A));
    body.add(
        part(model, "Collar",
             latheAlongTip({{0.0f, 0.0f}, {0.05f, 0.005f}, {0.052f, 0.06f}, {0.035f, 0.11f}, {0.0f, 0.115f}},
                           -0.28f),
             kChrome));
    // The upper arm's path, in the plane x = 0. It begins at z = -0.36, inside the collar that
    // ends at -0.395, so the arms' roots are hidden.
    const std::vector<glm::vec3> arm{{0.0f, 0.02f, -0.36f},
                                     {0.0f, 0.04f, -0.55f},
                                     {0.0f, 0.042f, -0.75f},
                                     {0.0f, 0.038f, -0.92f},
                                     {0.0f, 0.036f, -1.0f}};
    // One radius for each path point, as smoothTube needs; both arms use this list, so they taper
    // alike.
    const std::vector<float> armRadii{0.018f, 0.017f, 0.014f, 0.011f, 0.01f};
    body.add(part(model, "ArmUpper", smoothTube(arm, armRadii, 4, 10), kChrome));
    body.add(part(model, "ArmLower", smoothTube(mirroredY(arm), armRadii, 4, 10), kChrome));
    // The bracket held in the tweezers' points, its wire slot facing the tooth.
    body.add(part(model, "Bracket", ShapeKit::roundedBox({0.075f, 0.056f, 0.036f}, 0.012f, 3), 0xFF7FB0,
                  {0.0f, 0.0f, -1.032f}));
    // The wire's centre lies at z = -1.04, so with radius 0.007 it stops at -1.047, just behind
    // the bracket's front. At 0.055 to each side it sticks out past the bracket, which is 0.075
    // wide.
    body.add(part(model, "Wire",
                  ShapeKit::tube({{-0.055f, 0.0f, -1.04f}, {0.055f, 0.0f, -1.04f}}, {0.007f, 0.007f}, 8),
                  0xFFFFFF));
}

namespace {

// The z of the pliers' turning point, shared by the two halves and the rivet, so they move
// together if it changes.
constexpr float kHingeZ = -0.5f;

// One half of the pliers in hinge space (tool axes, hinge at the origin): its beak toward -z, its handle
// back toward the grip, `side` +1 above the axis and -1 below.
void addPliersHalf(ToolModel& model, ArtPart& body, const char* name, float side, float yawDegrees) {
    // The levers sweep off to the tool's +x and down behind the hinge, both the same way, so the pliers
    // seen head-on from the handle's end still show their length.
    const auto mirror = [side](std::vector<glm::vec3> points) {
        for (glm::vec3& p : points) {
            p.y *= side;
            const float along = std::pow(std::max(0.0f, p.z) / 0.9f, 1.6f);
            p += glm::vec3(0.3f, -0.15f, 0.0f) * along;
        }
        return points;
    };
    // The handle's local z is the hinge axis, pointing opposite ways for the two halves, so one shared
    // angle offset swings the beaks apart; meshes are unturned so they sit as drawn.
    const glm::mat4 unturn = glm::inverse(ShapeKit::place({}, {0.0f, yawDegrees, 0.0f}));
    engine::Mesh half = smoothTube(mirror({{0.0f, 0.012f, 0.05f},
                                           {0.0f, 0.05f, -0.08f},
                                           {0.0f, 0.058f, -0.22f},
                                           {0.0f, 0.045f, -0.36f},
                                           {0.0f, 0.022f, -0.46f},
                                           {0.0f, 0.004f, -0.5f}}),
                                   {0.04f, 0.038f, 0.032f, 0.024f, 0.016f, 0.0f}, 4, 14);
    ShapeKit::append(half, smoothTube(mirror({{0.0f, 0.012f, 0.02f},
                                              {0.0f, 0.05f, 0.2f},
                                              {0.0f, 0.085f, 0.45f},
                                              {0.0f, 0.1f, 0.7f},
                                              {0.0f, 0.1f, 0.9f}}),
                                      {0.028f, 0.026f, 0.024f, 0.024f, 0.024f}, 3, 12));
    ArtPart& handle = body.add(part(model, name, ShapeKit::transformed(half, unturn), kChrome,
                                    {0.0f, 0.0f, kHingeZ}, {0.0f, yawDegrees, 0.0f}));
    handle.add(part(model, "Grip",
                    ShapeKit::transformed(smoothTube(mirror({{0.0f, 0.075f, 0.38f},
                                                             {0.0f, 0.092f, 0.55f},
                                                             {0.0f, 0.1f, 0.72f},
                                                             {0.0f, 0.1f, 0.88f},
                                                             {0.0f, 0.1f, 0.95f}}),
                                                     {0.036f, 0.04f, 0.04f, 0.04f, 0.03f}, 3, 14),
                                          unturn),
                    side > 0.0f ? kPink : kLavender));
}

} // namespace

void buildChange(ToolModel& model) {
    model.tipOffset = {0.0f, 0.0f, -1.0f};
    ArtPart& body = toolkit::modelPivot(model);
    // Side and yaw go together: +1 with 270 and -1 with 90. Giving both halves the same yaw would
    // make a shared angle turn them the same way.
    addPliersHalf(model, body, "upperHandle", 1.0f, 270.0f);
    addPliersHalf(model, body, "lowerhandle", -1.0f, 90.0f);
    // The rivet across the hinge, along x.
    const engine::Mesh rivet = ShapeKit::transformed(
        ShapeKit::taperedCylinder(0.045f, 0.045f, 0.13f, 20),
        ShapeKit::place({}, {0.0f, 0.0f, 90.0f}) * glm::translate(glm::mat4(1.0f), {0.0f, -0.065f, 0.0f}));
    // The cylinder is first shifted by half its 0.13 length, then turned from y to x, so it is
    // centred on the hinge. It reaches 0.065 to each side, beyond the beaks' radius of 0.04, and
    // shows as a rivet head on both faces.
    body.add(part(model, "Hinge", rivet, 0xFFD35C, {0.0f, 0.0f, kHingeZ}));
}

} // namespace art::toolbuilders
