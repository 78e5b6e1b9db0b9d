// The close-up mouth stage: teeth, their authored children, the paint areas and the seven tools.
#pragma once

#include <array>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/LevelManager.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Scene;
}

class RenderTeethRef;

// Where the stage sits in the world and where the close-up camera looks at it from.
namespace MouthStageLayout {
// World position of the "MouthStage" root (the mouth root sits at its origin).
inline constexpr glm::vec3 kStagePosition{0.0f, 0.0f, -50.0f};
// Far-away paint areas with their orthographic camera.
inline constexpr glm::vec3 kPaintAreaPosition{0.0f, -200.0f, 0.0f};
} // namespace MouthStageLayout

// Pose for the close-up camera (`GamePlayCam`): world position, rotation and vertical field of view.
struct CameraPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 lookAt{0.0f}; // the point at the middle of the view
    float fieldOfView = 40.0f;
    float nearClip = 0.05f;
    float farClip = 50.0f;
};

// The close-up camera pose, in world space, looking along -Z at the stage.
CameraPose closeUpCameraPose();

// References the game manager copies into its fields.
struct MouthStageParts {
    engine::Ref<engine::GameObject> root;                           // "MouthStage"
    engine::Ref<engine::GameObject> mouth;                          // the mouth root under it
    std::array<engine::Ref<engine::GameObject>, 12> teethPositions; // numbered teeth, 0..5 upper, 6..11 lower
    engine::Ref<RenderTeethRef> renderTeethRef;                     // the paint areas
    std::array<engine::Ref<engine::GameObject>, 7> tools;           // indexed by GPType
    engine::Ref<engine::GameObject> toolParent;                     // holder of the tools
    engine::Ref<engine::GameObject> rtCam;                          // "RT_Cam", the paint areas' camera
};

// Name of the render texture of tooth p's paint area ("RT_Paint_00" .. "RT_Paint_11"): one picture per
// tooth, so the paint material "PaintTooth_NN" must show this one.
std::string PaintRenderTextureName(int toothPosition);

// Builds the mouth stage under `parent` (placed at kStagePosition in world) and the paint areas.
MouthStageParts BuildMouthStage(engine::Scene& scene, engine::GameObject& parent,
                                const LevelManager& catalogue);
