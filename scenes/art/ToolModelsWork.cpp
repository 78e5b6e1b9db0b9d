// The four tools that work on a tooth's surface: the paint brush, the scaler, the filler and the grinder.
#include <cmath>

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

// Builds four tools that work on a tooth's surface, each as overlapping parts under the model
// pivot. A builder first sets the tip offset and marker base that addTip later reads, then adds
// parts, mostly turned profiles, whose foremost end must land on that tip offset. The brush
// differs from the other three: it points along -x, so it also sets the tip direction and hangs
// its parts on an extra turned pivot. Moving a foremost part means changing the tip offset with
// it.
void buildColor(ToolModel& model) {
    // The paint tip runs from 0.8 to 1.05 along the drawn -z, and the brush pivot's turn lays that
    // on -x.
    model.tipOffset = {-1.05f, 0.0f, 0.0f};
    model.tipDirection = {-1.0f, 0.0f, 0.0f};
    // addTip multiplies this by the tip direction, so the mount sits 0.87 behind the tip on +x.
    // The resting ring is then at -0.87 - 0.15 = -1.02 from the mount, 0.15 beyond the tip.
    model.markerBase = -0.87f;
    // Drawn along -z like the others, then turned so the bristles point along -x.
    ArtPart& brush = toolkit::modelPivot(model).add(MakePivot("Brush", {}, {0.0f, 90.0f, 0.0f}));
    // Runs from z = 0.72 to -0.31; the ferrule starts at -0.27, which hides the handle's closed
    // end.
    brush.add(part(model, "Handle",
                   latheAlongTip({{0.0f, 0.0f},
                                  {0.03f, 0.005f},
                                  {0.045f, 0.03f},
                                  {0.05f, 0.1f},
                                  {0.056f, 0.45f},
                                  {0.06f, 0.7f},
                                  {0.058f, 0.85f},
                                  {0.052f, 0.98f},
                                  {0.05f, 1.02f},
                                  {0.0f, 1.03f}},
                                 0.72f),
                   0xFFD35C));
    // The two rings differ in thickness, 0.012 and 0.008, and their centre lines lie just outside
    // the handle so they are partly sunk into it.
    brush.add(part(model, "Stripe",
                   merged({ringAround(0.35f, 0.056f, 0.012f), ringAround(0.28f, 0.057f, 0.008f)}),
                   kLavender));
    // The profile swells to 0.06 and narrows again to 0.052 before the front lip, which gives the
    // metal its crimped outline. It ends at z = -0.575, past the start of the bristles at -0.55.
    brush.add(part(model, "Ferrule",
                   latheAlongTip({{0.0f, 0.0f},
                                  {0.054f, 0.005f},
                                  {0.056f, 0.04f},
                                  {0.06f, 0.06f},
                                  {0.056f, 0.08f},
                                  {0.052f, 0.2f},
                                  {0.055f, 0.22f},
                                  {0.05f, 0.3f},
                                  {0.0f, 0.305f}},
                                 -0.27f),
                   kChrome));
    // The bristles end at z = -0.87 while the paint tip starts at -0.8. Near -0.85 the paint is
    // the wider of the two, 0.052 against about 0.048, so it covers the bristles' blunt end.
    brush.add(part(model, "Bristles",
                   latheAlongTip({{0.0f, 0.0f},
                                  {0.048f, 0.005f},
                                  {0.056f, 0.08f},
                                  {0.058f, 0.16f},
                                  {0.054f, 0.26f},
                                  {0.046f, 0.31f},
                                  {0.0f, 0.32f}},
                                 -0.55f),
                   0xF6D49A));
    // The dipped end; the scene recolours it with the paint in use.
    brush.add(part(model, "PaintTip",
                   latheAlongTip({{0.0f, 0.0f},
                                  {0.05f, 0.004f},
                                  {0.052f, 0.05f},
                                  {0.04f, 0.12f},
                                  {0.022f, 0.2f},
                                  {0.008f, 0.24f},
                                  {0.0f, 0.25f}},
                                 -0.8f),
                   0xFF6FA8));
}

void buildDirt(ToolModel& model) {
    // The last point of the hook's path, where its radius is 0.
    model.tipOffset = {0.0f, 0.0f, -1.1f};
    // A positive base puts the marker's mount ahead of the tip, here at z = -1.1 - 0.35 = -1.45.
    // The resting ring is 0.2 back from there, at -1.25.
    model.markerBase = 0.35f;
    ArtPart& body = toolkit::modelPivot(model);
    // Runs from z = 0.66 to -0.345, and the shank starts at -0.3, inside its narrow front end.
    body.add(part(model, "Handle",
                  latheAlongTip({{0.0f, 0.0f},
                                 {0.04f, 0.006f},
                                 {0.062f, 0.03f},
                                 {0.07f, 0.08f},
                                 {0.068f, 0.3f},
                                 {0.06f, 0.55f},
                                 {0.062f, 0.8f},
                                 {0.055f, 0.9f},
                                 {0.04f, 0.96f},
                                 {0.026f, 1.0f},
                                 {0.0f, 1.005f}},
                                0.66f),
                  0x6EC3FF));
    // A soft ribbed sleeve where the fingers hold it.
    std::vector<glm::vec2> sleeve{{0.0f, 0.0f}, {0.07f, 0.005f}};
    // Makes seven ridges and six grooves by alternating the radius, starting and ending on a
    // ridge. Distances go from 0.02 to 0.02 + 0.038 * 12 = 0.476, short of the closing point at
    // 0.5. The groove radius 0.074 stays above the handle's widest, 0.07, so the handle does not
    // show through.
    for (int i = 0; i < 13; ++i)
        sleeve.push_back({i % 2 == 0 ? 0.08f : 0.074f, 0.02f + 0.038f * static_cast<float>(i)});
    // These two points bring the sleeve back to the axis and close it. A change in the rib count
    // or spacing must keep the last rib before 0.5, or the profile would fold back on itself.
    sleeve.push_back({0.07f, 0.5f});
    sleeve.push_back({0.0f, 0.505f});
    body.add(part(model, "Grip", latheAlongTip(sleeve, 0.32f), kLavender));
    // Ends at z = -0.63, beyond the hook's start at -0.56. The hook's radius there, 0.017, is less
    // than the shank's, so the hook grows out of the metal.
    body.add(part(
        model, "Shank",
        latheAlongTip(
            {{0.0f, 0.0f}, {0.036f, 0.005f}, {0.03f, 0.1f}, {0.02f, 0.25f}, {0.016f, 0.32f}, {0.0f, 0.33f}},
            -0.3f, 14),
        kChrome));
    // The sickle: up over the axis and hooked back down to a point on it.
    body.add(part(model, "Hook",
                  smoothTube({{0.0f, 0.0f, -0.56f},
                              {0.0f, 0.0f, -0.68f},
                              {0.0f, 0.03f, -0.8f},
                              {0.0f, 0.085f, -0.9f},
                              {0.0f, 0.095f, -0.98f},
                              {0.0f, 0.065f, -1.05f},
                              {0.0f, 0.025f, -1.09f},
                              {0.0f, 0.0f, -1.1f}},
                             {0.017f, 0.016f, 0.015f, 0.013f, 0.012f, 0.01f, 0.007f, 0.0f}, 4, 10),
                  kChrome));
}

void buildFill(ToolModel& model) {
    // The front pole of the paste bead: centre -1.08 less its half depth 0.02.
    model.tipOffset = {0.0f, 0.0f, -1.1f};
    model.markerBase = 0.33f;
    ArtPart& body = toolkit::modelPivot(model);
    // The straight wall keeps radius 0.088 from z = 0.30 to -0.44, and the marks below rely on
    // that.
    body.add(part(model, "Barrel",
                  latheAlongTip({{0.0f, 0.0f},
                                 {0.07f, 0.004f},
                                 {0.085f, 0.02f},
                                 {0.088f, 0.06f},
                                 {0.088f, 0.8f},
                                 {0.08f, 0.86f},
                                 {0.05f, 0.92f},
                                 {0.03f, 0.95f},
                                 {0.0f, 0.955f}},
                                0.36f, 22),
                  0x7EE0B0));
    // The marks' centre lines lie exactly on the barrel's wall, so half of each ring shows and
    // stands out by 0.006. They are 0.15 apart.
    body.add(part(model, "Marks",
                  merged({ringAround(0.05f, 0.088f, 0.006f), ringAround(-0.1f, 0.088f, 0.006f),
                          ringAround(-0.25f, 0.088f, 0.006f)}),
                  0xFFFFFF));
    // Centred on the barrel's back end at z = 0.36, wide in x and thin in y, so it reads as two
    // finger rests.
    body.add(part(model, "Flange", ShapeKit::roundedBox({0.34f, 0.06f, 0.045f}, 0.02f, 3), kLavender,
                  {0.0f, 0.0f, 0.36f}));
    // Runs from z = 0.76 to 0.315, so 0.045 of it is inside the barrel.
    body.add(part(model, "Plunger",
                  latheAlongTip({{0.0f, 0.0f}, {0.026f, 0.004f}, {0.026f, 0.44f}, {0.0f, 0.445f}}, 0.76f, 12),
                  kChrome));
    // The pad spans z 0.748 to 0.792 and so covers the plunger's flat end at 0.76.
    body.add(part(model, "ThumbPad", ShapeKit::ellipsoid({0.085f, 0.085f, 0.022f}, 20, 8), kPink,
                  {0.0f, 0.0f, 0.77f}));
    // Starts at -0.57 inside the barrel's nose, which ends at -0.595. It stops at -1.065, just
    // inside the paste bead that begins at -1.06.
    body.add(part(model, "Nozzle",
                  latheAlongTip({{0.0f, 0.0f},
                                 {0.03f, 0.004f},
                                 {0.026f, 0.1f},
                                 {0.02f, 0.3f},
                                 {0.016f, 0.46f},
                                 {0.013f, 0.49f},
                                 {0.0f, 0.495f}},
                                -0.57f, 14),
                  0xF4F8FF));
    // A bead of filling waiting at the nozzle; its -z pole is the tip.
    body.add(part(model, "PasteDrop", ShapeKit::ellipsoid({0.024f, 0.024f, 0.02f}, 20, 8), 0xFFF1D6,
                  {0.0f, 0.0f, -1.08f}));
}

void buildShape(ToolModel& model) {
    // The burr's far pole: the part sits at -0.82 and its profile is 0.185 + 0.045 = 0.23 long.
    model.tipOffset = {0.0f, 0.0f, -1.05f};
    model.markerBase = 0.3f;
    ArtPart& body = toolkit::modelPivot(model);
    // Runs from z = 0.72 to -0.435. The nose starts at -0.4, so the joint between them is covered.
    body.add(part(model, "Body",
                  latheAlongTip({{0.0f, 0.0f},
                                 {0.05f, 0.006f},
                                 {0.072f, 0.03f},
                                 {0.08f, 0.08f},
                                 {0.078f, 0.3f},
                                 {0.07f, 0.55f},
                                 {0.074f, 0.75f},
                                 {0.07f, 0.95f},
                                 {0.055f, 1.08f},
                                 {0.045f, 1.15f},
                                 {0.0f, 1.155f}},
                                0.72f, 22),
                  0xFF9E7A));
    // The middle ring is slightly larger because the body swells to 0.074 at z = -0.03; the rings
    // on either side match the narrower parts there.
    body.add(part(model, "GripRings",
                  merged({ringAround(0.05f, 0.073f, 0.012f), ringAround(-0.03f, 0.074f, 0.012f),
                          ringAround(-0.11f, 0.073f, 0.012f)}),
                  kLavender));
    // The centre sits a little above the body's surface, about 0.07 at this z, so the lower part
    // of the ellipsoid is buried and a low bump remains.
    body.add(part(model, "Button", ShapeKit::ellipsoid({0.028f, 0.014f, 0.05f}, 12, 6), 0xFFD35C,
                  {0.0f, 0.074f, 0.18f}));
    // Ends at z = -0.765, beyond the chuck's start at -0.74. The chuck in turn ends at -0.835 and
    // takes in the burr's shaft from -0.82.
    body.add(part(model, "Nose",
                  latheAlongTip({{0.0f, 0.0f},
                                 {0.048f, 0.005f},
                                 {0.046f, 0.1f},
                                 {0.04f, 0.25f},
                                 {0.044f, 0.27f},
                                 {0.036f, 0.3f},
                                 {0.03f, 0.36f},
                                 {0.0f, 0.365f}},
                                -0.4f),
                  kChrome));
    body.add(
        part(model, "Chuck",
             latheAlongTip({{0.0f, 0.0f}, {0.034f, 0.004f}, {0.034f, 0.06f}, {0.022f, 0.09f}, {0.0f, 0.095f}},
                           -0.74f, 16),
             0xFFD35C));
    // The burr spins about its own z: a thin shaft and a ridged ball whose -z pole is the tip.
    std::vector<glm::vec2> burr{{0.0f, 0.0f}, {0.012f, 0.002f}, {0.012f, 0.12f}};
    // The ball's centre as a distance along the burr's profile, and its radius before ridges. The
    // pole point and the tip offset depend on both.
    constexpr float kHeadCentre = 0.185f, kHeadRadius = 0.045f;
    // Walks round the ball from near the shaft to near the far pole. At k = 1 the angle is about
    // 55 degrees, giving radius 0.037 at distance 0.159, safely past the shaft's end at 0.12. At k
    // = 13 it is about 170 degrees, giving radius 0.0075 at distance 0.229.
    for (int k = 1; k < 14; ++k) {
        const float a = 3.14159265f * (0.25f + 0.75f * static_cast<float>(k) / 14.0f);
        // Even steps stand out by 8 percent. Only the radius is scaled, so the distances keep
        // rising and the profile does not cross itself.
        const float ridge = k % 2 == 0 ? 1.08f : 1.0f;
        burr.push_back({kHeadRadius * std::sin(a) * ridge, kHeadCentre - kHeadRadius * std::cos(a)});
    }
    // Closes the ball on the axis; the loop stops short of this point.
    burr.push_back({0.0f, kHeadCentre + kHeadRadius});
    // The mesh is drawn from z = 0 and moved into place by the part, with the turning axis through
    // the part's origin, so a spin about z does not make it wobble.
    body.add(part(model, "Burr", latheAlongTip(burr, 0.0f, 16), 0xA8E0FF, {0.0f, 0.0f, -0.82f}));
    // Starts at z = 0.68, inside the body that ends at 0.72. The first two points lie on the axis,
    // so the hose leaves the body nearly straight before it droops toward -y.
    body.add(part(model, "Hose",
                  smoothTube({{0.0f, 0.0f, 0.68f},
                              {0.0f, 0.0f, 0.85f},
                              {0.0f, -0.06f, 1.0f},
                              {0.0f, -0.2f, 1.12f},
                              {0.0f, -0.38f, 1.18f}},
                             {0.035f, 0.035f, 0.035f, 0.035f, 0.035f}, 4, 12),
                  0xB8B4E0));
}

} // namespace art::toolbuilders
