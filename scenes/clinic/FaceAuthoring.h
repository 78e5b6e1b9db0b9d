// The close-up patient around the mouth: face and lips, the six decorations and the two expressions.
#pragma once

#include <array>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "tools/ExpressionsScript.h"

namespace clinic_authoring {

struct CloseUpFaceParts {
    engine::Ref<engine::GameObject> root; // "CloseUpFace", carrying the ExpressionsScript
    engine::Ref<engine::MeshRenderer> face;
    engine::Ref<engine::MeshRenderer> lips;
    // Moustache, BigBeard, BlueMoustache, GreyBeard, ChinSpot, brownMoustache (FaceType 1..6), inactive.
    std::array<engine::Ref<engine::GameObject>, 6> decorations;
    engine::Ref<ExpressionsScript> expressions;
    // The corner view of the face during play: a camera drawing the eyes and brows into kFaceViewTexture,
    // inactive until the play camera switches it on.
    engine::Ref<engine::GameObject> faceViewCam;
};

inline constexpr const char* kFaceViewTexture = "RT_FaceView";
inline constexpr int kFaceViewPixels = 192;

// The face sits at `position` (world), scaled so its mouth opening frames the close-up mouth.
CloseUpFaceParts BuildCloseUpFace(engine::Scene& scene, engine::GameObject& parent,
                                  engine::MaterialLibrary& library, glm::vec3 position, glm::vec3 scale);

} // namespace clinic_authoring
