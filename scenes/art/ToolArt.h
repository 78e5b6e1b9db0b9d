// The seven dental tools as small trees of named, posed, coloured parts that the scene builder turns into
// child objects: meshes, tip placement and the contact marker's mount.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "scenes/art/ArtPart.h"

namespace art {

// In task-kind order, so a kind's integer value indexes the tool list directly.
enum class ToolKind : int { Bling = 0, Braces = 1, Change = 2, Color = 3, Dirt = 4, Fill = 5, Shape = 6 };
inline constexpr int kToolKindCount = 7;

// "Bling", "Braces", ... : the tool object's name.
const char* ToolName(ToolKind kind);

// Paths every tool shares (the pliers' handles and the grinder's burr are named in their builders).
inline constexpr const char* kToolModelPath = "Model";   // carries the tilt; everything hangs below it
inline constexpr const char* kToolTipPath = "Model/Tip"; // working end: rays along its local -z (brush: -x)
// The ray tools' visible parts, beside the tip: the body slides along the tip's ray to meet the tooth.
inline constexpr const char* kToolBodyPath = "Model/Body";
inline constexpr const char* kToolCircleMountPath = "Model/Tip/CircleMount";
inline constexpr const char* kToolCirclePath = "Model/Tip/CircleMount/circle";
inline constexpr const char* kPliersUpperHandlePath = "Model/upperHandle";
inline constexpr const char* kPliersLowerHandlePath = "Model/lowerhandle";
inline constexpr const char* kGrinderBurrPath = "Model/Body/Burr";

// The tool object itself is `root` (named after the tool); its children are the parts to make. Poses are
// local to the parent part, meshes in the part's own space.
struct ToolModel {
    ToolKind kind = ToolKind::Bling;
    ArtPart root;
    // Working point in the tool object's space, and the direction its rays run.
    glm::vec3 tipOffset{0.0f};
    glm::vec3 tipDirection{0.0f, 0.0f, -1.0f};
    // The constant of the tip's marker rule "marker local x = markerBase - hit distance"; the circle mount
    // sits markerBase along the ray from the tip with its +x pointing back, so the circle lands on the hit.
    // Zero and no marker for the tools whose tips do not move one (Bling, Braces, Change).
    float markerBase = 0.0f;
    bool hasMarker() const { return markerBase != 0.0f; }

    const ArtPart* find(std::string_view path) const { return root.find(path); }
    // A part's local space to the tool object's space (through its parents); identity for a missing path.
    glm::mat4 partToTool(std::string_view path) const;
    std::size_t triangleCount() const;
};

// A part's parent-from-local matrix.
glm::mat4 PartMatrix(const ArtPart& part);

// Whether the tool works by ray (and so has a sliding body).
bool WorksByRay(ToolKind kind);

// Deterministic: the same kind gives the same bytes every time.
ToolModel BuildToolModel(ToolKind kind);
std::vector<ToolModel> BuildAllToolModels();

} // namespace art
