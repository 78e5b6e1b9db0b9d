// Builds the close-up mouth stage: the stage root, the mouth with its teeth, the paint areas and the tools.
#include "scenes/clinic/MouthStage.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Scene.h"
#include "flow/RenderTeethRef.h"
#include "scenes/clinic/MouthStageBuild.h"

namespace {

// The camera sits up and in front of the mouth, looking a little down past the tools at the teeth.
constexpr glm::vec3 kCameraOffset{0.0f, mouth_authoring::kMouthHeight + 1.7f, 6.6f};
constexpr glm::vec3 kCameraTarget{0.0f, mouth_authoring::kMouthHeight - 0.05f, -0.2f};

} // namespace

CameraPose closeUpCameraPose() {
    CameraPose pose;
    pose.position = MouthStageLayout::kStagePosition + kCameraOffset;
    pose.lookAt = MouthStageLayout::kStagePosition + kCameraTarget;
    const glm::vec3 forward = glm::normalize(kCameraTarget - kCameraOffset);
    // Objects look along their local +z.
    pose.rotation = glm::quatLookAtLH(forward, glm::vec3(0.0f, 1.0f, 0.0f));
    pose.fieldOfView = 40.0f;
    pose.nearClip = 0.1f;
    pose.farClip = 30.0f;
    return pose;
}

MouthStageParts BuildMouthStage(engine::Scene& scene, engine::GameObject& parent, const LevelManager&) {
    MouthStageParts parts;
    engine::GameObject& root = scene.createObject("MouthStage", &parent);
    root.transform().setPosition(MouthStageLayout::kStagePosition);
    parts.root = root;

    engine::GameObject& mouth = scene.createObject("Mouth", &root);
    mouth.transform().setLocalPosition(glm::vec3(0.0f, mouth_authoring::kMouthHeight, 0.0f));
    parts.mouth = mouth;
    mouth_authoring::BuildTeeth(scene, mouth, parts);

    const mouth_authoring::PaintAreaParts paint = mouth_authoring::BuildPaintAreas(scene, parent);
    parts.renderTeethRef = paint.renderTeethRef;
    if (paint.rtCam) parts.rtCam = paint.rtCam->gameObject();

    mouth_authoring::BuildTools(scene, root, paint, parts);
    return parts;
}
