// The clinic cameras with the move toward the patient, the close-up gameplay camera, and the light of each
// view.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "flow/AnimatorState.h"
#include "flow/CameraRotate.h"

namespace clinic_authoring {

// The clinic camera's menu view and where its tween takes it, next to the seated patient.
inline constexpr glm::vec3 kClinicCamMenuPosition{0.0f, 1.7f, 3.85f};
inline constexpr glm::vec3 kClinicCamPatientPosition{0.0f, 1.25f, 1.6f};
inline constexpr glm::vec3 kClinicCamLookAt{0.0f, 0.95f, 0.0f};
inline constexpr float kClinicCamMoveSeconds = 1.0f;

// The camera rig turns about the chair (its world origin while it swings). Its mount is placed so that the
// level-complete view's local end position (x, 4, 4.5) puts the rig this far from the chair, which brings
// the camera closer to the seated patient.
inline constexpr glm::vec3 kClinicCamCompleteShift{0.0f, -0.3f, -1.6f};
inline constexpr glm::vec3 kClinicCamMountPosition = kClinicCamCompleteShift - glm::vec3(0.0f, 4.0f, 4.5f);
// The rig's two reference orientations, both near the front so the rig eases between them.
inline constexpr float kClinicCamFromYaw = 0.0f;
inline constexpr float kClinicCamToYaw = 350.0f;

struct ClinicViewParts {
    engine::Ref<engine::GameObject> clinicCam;     // "ClinicCam", with its position tween (disabled) and
                                                   // its "State" state machine
    engine::Ref<CameraRotate> cameraRig;           // "ClinicCamMount/ClinicCamRig", ClinicCam's parent
    engine::Ref<AnimatorState> reactions;          // "ClinicReactions", with its trigger state machine
    engine::Ref<engine::GameObject> clinicFadeCam; // "ClinicFadeCam"
    engine::Ref<engine::GameObject> menuLight;     // "MenuDirectionalLight", active
};

struct GamePlayViewParts {
    engine::Ref<engine::GameObject> gamePlayCam;   // "GamePlayCam", inactive until play
    engine::Ref<engine::GameObject> gamePlayLight; // "GamePlayDirectionalLight", inactive until play
};

// The clinic view under parent: the fade camera, the clinic camera on its turning rig, the menu light and
// the object whose state machine the level-end reactions trigger.
ClinicViewParts BuildClinicView(engine::Scene& scene, engine::GameObject& parent);
GamePlayViewParts BuildGamePlayView(engine::Scene& scene, engine::GameObject& parent);

// A rotation that turns an object's forward (+z) along `direction`.
glm::quat LookRotation(const glm::vec3& direction);

} // namespace clinic_authoring
