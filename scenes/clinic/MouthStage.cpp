// Builds the close-up mouth stage: the stage root, the teeth, the paint areas and the tools.
#include "scenes/clinic/MouthStage.h"

#include "engine/scene/Scene.h"

CameraPose closeUpCameraPose() {
    CameraPose pose;
    pose.position = MouthStageLayout::kStagePosition + glm::vec3(0.0f, 0.0f, 0.12f);
    return pose;
}

MouthStageParts BuildMouthStage(engine::Scene& scene, engine::GameObject& parent, const LevelManager&) {
    MouthStageParts parts;
    engine::GameObject& root = scene.createObject("MouthStage", &parent);
    root.transform().setPosition(MouthStageLayout::kStagePosition);
    parts.root = root;
    return parts;
}
