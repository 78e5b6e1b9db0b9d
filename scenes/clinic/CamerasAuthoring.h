// The clinic cameras with the move toward the patient, the close-up gameplay camera, and the light of each
// view.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace clinic_authoring {

// The clinic camera's menu view and where its tween takes it, next to the seated patient.
inline constexpr glm::vec3 kClinicCamMenuPosition{0.0f, 1.7f, 3.85f};
inline constexpr glm::vec3 kClinicCamPatientPosition{0.0f, 1.25f, 1.6f};
inline constexpr glm::vec3 kClinicCamLookAt{0.0f, 0.95f, 0.0f};
inline constexpr float kClinicCamMoveSeconds = 1.0f;

struct ClinicViewParts {
    engine::Ref<engine::GameObject> clinicCam;     // "ClinicCam", with its position tween (disabled)
    engine::Ref<engine::GameObject> clinicFadeCam; // "ClinicFadeCam"
    engine::Ref<engine::GameObject> menuLight;     // "MenuDirectionalLight", active
};

struct GamePlayViewParts {
    engine::Ref<engine::GameObject> gamePlayCam;   // "GamePlayCam", inactive until play
    engine::Ref<engine::GameObject> gamePlayLight; // "GamePlayDirectionalLight", inactive until play
};

ClinicViewParts BuildClinicView(engine::Scene& scene, engine::GameObject& parent);
GamePlayViewParts BuildGamePlayView(engine::Scene& scene, engine::GameObject& parent);

// A rotation that turns an object's forward (+z) along `direction`.
glm::quat LookRotation(const glm::vec3& direction);

} // namespace clinic_authoring
