// The clinic's 18 patients under their holder, which walks the chosen one in to the chair.
#pragma once

#include <glm/glm.hpp>

#include "content/LevelManager.h"
#include "engine/core/Ref.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "flow/CharacterManager.h"

namespace clinic_authoring {

// The holder's local positions: the patient switch moves it along x between these, at this height and depth.
inline constexpr float kHolderY = 2.313681f;
inline constexpr float kHolderZ = -6.436581f;
inline constexpr float kHolderSeatedX = 3.910829f; // the patient on the chair
inline constexpr float kHolderLeftX = 0.0f;        // off by the left wall, where the walk starts
inline constexpr float kHolderRightX = 7.0f;

struct PatientParts {
    engine::Ref<engine::GameObject> rig;    // "PatientsRig": puts the holder's seated position on the chair
    engine::Ref<engine::GameObject> holder; // "Patients", with the walk-in position tween (disabled)
    engine::Ref<CharacterManager> characterManager; // on "Patients/CharacterManager"
};

// One patient per catalogue entry (decorated by its face type), the first one active.
PatientParts BuildPatients(engine::Scene& scene, engine::GameObject& parent, engine::MaterialLibrary& library,
                           const LevelManager& catalogue);

} // namespace clinic_authoring
