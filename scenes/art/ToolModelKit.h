// Helpers the tool builders share: parts, profiles turned along the tool axis, the tip and its marker.
#pragma once

#include <vector>

#include "scenes/art/ToolArt.h"

namespace art::toolkit {

// The tools' shared palette.
inline constexpr unsigned kChrome = 0xD7E6F2;
inline constexpr unsigned kLavender = 0xB79CFF;
inline constexpr unsigned kPink = 0xFF8FB1;

// One mesh of several, in order (at least one).
engine::Mesh merged(std::vector<engine::Mesh> meshes);

// A coloured part whose material is named "<Tool>_<part>".
ArtPart part(const ToolModel& model, const char* name, engine::Mesh mesh, unsigned hex,
             glm::vec3 position = glm::vec3(0.0f), glm::vec3 eulerDegrees = glm::vec3(0.0f));

// A profile of (radius, distance toward the tip) points revolved about the tool axis, starting at z = zStart
// and running along -z.
engine::Mesh latheAlongTip(const std::vector<glm::vec2>& profile, float zStart, int segments = 20);
// A ring around the tool axis at z (a band, a seal).
engine::Mesh ringAround(float z, float ringRadius, float thickness, int points = 18, int sides = 6);

// A tube through the points rounded by a Catmull-Rom curve, `steps` pieces per span, radii eased between.
engine::Mesh smoothTube(const std::vector<glm::vec3>& points, const std::vector<float>& radii, int steps = 4,
                        int sides = 12);

// The "Model" pivot that the tilt poses turn; the builders hang their parts on it.
ArtPart& addModelPivot(ToolModel& model);
ArtPart& modelPivot(ToolModel& model);
// The "Tip" pivot at the tip offset and, with a marker base, its circle mount and the "circle" ring.
void addTip(ToolModel& model);

} // namespace art::toolkit

namespace art::toolbuilders {

void buildBling(ToolModel& model);
void buildBraces(ToolModel& model);
void buildChange(ToolModel& model);
void buildColor(ToolModel& model);
void buildDirt(ToolModel& model);
void buildFill(ToolModel& model);
void buildShape(ToolModel& model);

} // namespace art::toolbuilders
