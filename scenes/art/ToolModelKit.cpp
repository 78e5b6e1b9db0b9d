// The tool builders' shared helpers: coloured parts, profiles turned along -z, the tip and the marker.
#include "scenes/art/ToolModelKit.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "scenes/art/ShapeKit.h"
#include "scenes/art/ToolEffectsArt.h"

namespace art::toolkit {

// Gives the tool builders their common steps: shape a mesh about the z axis, wrap it as a coloured
// part, find the pivot to hang it on and finish with the tip. Builders draw tools with the working
// end toward -z, and latheAlongTip turns profiles to match. addTip reads tipOffset, tipDirection
// and markerBase from the model, so a builder must have set them before it runs.
engine::Mesh merged(std::vector<engine::Mesh> meshes) {
    // The first mesh is moved out as the base for the rest, so an empty list is not allowed.
    engine::Mesh out = std::move(meshes.front());
    for (std::size_t i = 1; i < meshes.size(); ++i) ShapeKit::append(out, meshes[i]);
    return out;
}

// The model is read only for its kind, which must be set by now because it goes into the material
// name. Position and angles are relative to whichever part this one is added to.
ArtPart part(const ToolModel& model, const char* name, engine::Mesh mesh, unsigned hex, glm::vec3 position,
             glm::vec3 eulerDegrees) {
    return MakePart(name, std::move(mesh), std::string(ToolName(model.kind)) + "_" + name, Hex(hex), position,
                    eulerDegrees);
}

// A profile point (r, d) ends up at radius r and z = zStart - d. With zStart 0.62, a last distance
// of 1.085 ends at z = -0.465.
engine::Mesh latheAlongTip(const std::vector<glm::vec2>& profile, float zStart, int segments) {
    // The lathe runs up +y; a -90 degree turn about x lays +y along -z.
    return ShapeKit::transformed(ShapeKit::lathe(profile, segments),
                                 ShapeKit::place({0.0f, 0.0f, zStart}, {-90.0f, 0.0f, 0.0f}));
}

engine::Mesh ringAround(float z, float ringRadius, float thickness, int points, int sides) {
    std::vector<glm::vec3> loop;
    for (int i = 0; i < points; ++i) {
        const float a = 6.28318530718f * static_cast<float>(i) / static_cast<float>(points);
        loop.push_back({ringRadius * std::cos(a), ringRadius * std::sin(a), z});
    }
    // The loop does not repeat its first point; the last argument closes it. The tube's centre
    // line lies at ringRadius, so the band reaches out to ringRadius + thickness.
    return ShapeKit::tube(loop, std::vector<float>(loop.size(), thickness), sides, true);
}

engine::Mesh smoothTube(const std::vector<glm::vec3>& points, const std::vector<float>& radii, int steps,
                        int sides) {
    // There must be at least one point, and a radius for each point. Five points at 4 steps give 4
    // * 4 + 1 = 17 points along the curve.
    const int n = static_cast<int>(points.size());
    std::vector<glm::vec3> curve;
    std::vector<float> curveRadii;
    // Clamping repeats the end points, so the first and last spans have the outer neighbours the
    // curve formula needs.
    const auto at = [&](int i) { return points[static_cast<std::size_t>(std::clamp(i, 0, n - 1))]; };
    for (int i = 0; i + 1 < n; ++i) {
        const glm::vec3 p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        for (int s = 0; s < steps; ++s) {
            const float t = static_cast<float>(s) / static_cast<float>(steps);
            const float t2 = t * t, t3 = t2 * t;
            // At t = 0 this yields p1 and at t = 1 it yields p2, so the tube passes through the
            // given points and the spans join up.
            curve.push_back(0.5f *
                            (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                             (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3));
            curveRadii.push_back(
                glm::mix(radii[static_cast<std::size_t>(i)], radii[static_cast<std::size_t>(i + 1)], t));
        }
    }
    // Spans stop one step short of their end so joints are not doubled, which leaves the final
    // point and its radius to add here.
    curve.push_back(points.back());
    curveRadii.push_back(radii.back());
    return ShapeKit::tube(curve, curveRadii, sides);
}

ArtPart& addModelPivot(ToolModel& model) { return model.root.add(MakePivot(kToolModelPath)); }

ArtPart& modelPivot(ToolModel& model) {
    // Looks only at the root's direct children and makes the pivot when there is none, so repeated
    // calls share one, whereas addModelPivot adds another each time.
    for (ArtPart& c : model.root.children)
        if (c.name == kToolModelPath) return c;
    return addModelPivot(model);
}

void addTip(ToolModel& model) {
    // The tip hangs under the model pivot, so it follows when a pose turns the tool. It is added
    // even for a tool without a marker.
    ArtPart& tip = modelPivot(model).add(MakePivot("Tip", model.tipOffset));
    if (!model.hasMarker()) return;

    // The mount's +x points back along the ray, so "x = markerBase - distance" puts the ring on the hit.
    const bool alongX = model.tipDirection.x != 0.0f;
    // The -90 degree turn about y carries local +x to +z, which is backward for a tool pointing
    // along -z. A tool pointing along -x already has +x behind it and needs no turn.
    ArtPart& mount = tip.add(MakePivot("CircleMount", model.markerBase * model.tipDirection,
                                       alongX ? glm::vec3(0.0f) : glm::vec3(0.0f, -90.0f, 0.0f)));
    // Resting as if the tooth were 0.15 away; the ring's front (+z) faces back toward the tool.
    ArtPart circle =
        MakePart("circle", CircleMarkerMesh(), std::string(ToolName(model.kind)) + "_circle",
                 Hex(0xFFFFFF, 0.9f), {model.markerBase - 0.15f, 0.0f, 0.0f}, {0.0f, 90.0f, 0.0f});
    // This stores just the name; the picture has to be in the library under it, which
    // EnsureToolEffectTextures sees to.
    circle.material.texture = kCircleTexture;
    circle.material.forceTransparent = true;
    mount.add(std::move(circle));
}

} // namespace art::toolkit
