// The pieces of the mouth stage builder, one per area: teeth, paint areas and tools.
#pragma once

#include <array>

#include "engine/render/Camera.h"
#include "scenes/clinic/MouthStage.h"

namespace mouth_authoring {

// Paint areas: their holder with the `RenderTeethRef`, the per-tooth cursors and the areas' cameras.
struct PaintAreaParts {
    engine::Ref<RenderTeethRef> renderTeethRef;
    std::array<engine::Ref<engine::GameObject>, 12> cursors;
    engine::Ref<engine::Camera> rtCam;
};

// Side length of a paint area's grid, in cells, and the orthographic size that maps a texture point to it.
inline constexpr int kPaintGridSide = 18;
inline constexpr float kPaintOrthographicSize = 0.5f;
// Layer of the mouth's shapes for the grinder.
inline constexpr int kShapeLayer = 13;
// Height of the mouth's centre line in the world: the middle of the tools' height band.
inline constexpr float kMouthHeight = 3.2f;
// Distance of the tool holder's pivot behind the front teeth (about the arches' centre).
inline constexpr float kHolderPivotDepth = 1.55f;
// Gap between a resting tool tip and the front teeth.
inline constexpr float kTipGap = 0.15f;

// The twelve teeth and their authored children under the mouth root.
void BuildTeeth(engine::Scene& scene, engine::GameObject& mouth, MouthStageParts& parts);
// The paint areas under `parent`, placed at MouthStageLayout::kPaintAreaPosition in the world.
PaintAreaParts BuildPaintAreas(engine::Scene& scene, engine::GameObject& parent);
// The holder and the seven tools under the stage root.
void BuildTools(engine::Scene& scene, engine::GameObject& stageRoot, const PaintAreaParts& paint,
                MouthStageParts& parts);

} // namespace mouth_authoring
