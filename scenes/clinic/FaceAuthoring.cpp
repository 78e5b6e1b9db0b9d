// Authors the close-up face from the face art; patient 1's look until the level dresses it.
#include "scenes/clinic/FaceAuthoring.h"

#include <glm/gtc/quaternion.hpp>

#include "content/CharacterData.h"
#include "engine/render/Camera.h"
#include "scenes/art/ClinicArt.h"
#include "scenes/clinic/ArtObjects.h"

namespace clinic_authoring {

CloseUpFaceParts BuildCloseUpFace(engine::Scene& scene, engine::GameObject& parent,
                                  engine::MaterialLibrary& library, glm::vec3 position, glm::vec3 scale) {
    CloseUpFaceParts parts;
    engine::GameObject& root = scene.createObject("CloseUpFace", &parent);
    root.transform().setPosition(position);
    root.transform().setLocalScale(scale);
    parts.root = root;

    parts.face =
        SpawnArtPart(scene, art::MakeCloseUpFace(0), &root, library).getComponent<engine::MeshRenderer>();
    parts.lips =
        SpawnArtPart(scene, art::MakeCloseUpLips(0), &root, library).getComponent<engine::MeshRenderer>();

    for (int t = FaceType::Moustache; t <= FaceType::BrownMoustache; ++t) {
        engine::GameObject& decoration =
            SpawnArtPart(scene, art::MakeDecoration(static_cast<FaceType>(t)), &root, library);
        decoration.setActive(false);
        parts.decorations[t - 1] = decoration;
    }

    // The patient arrives cheerful; the treatment's events switch the face from there.
    engine::GameObject& sad = SpawnArtPart(scene, art::MakeExpression(false), &root, library);
    engine::GameObject& happy = SpawnArtPart(scene, art::MakeExpression(true), &root, library);
    sad.setActive(false);
    auto& expressions = root.addComponent<ExpressionsScript>();
    expressions.Sad = sad;
    expressions.Happy = happy;
    parts.expressions = expressions;

    // The mouth fills the play view, so the face's reactions are shown in a corner: eyes, brows and nose,
    // seen square from the front. In the face's own units: the middle of that band and its half width.
    constexpr glm::vec2 kViewCentre{0.0f, 0.76f};
    constexpr float kViewHalfWidth = 0.56f;
    constexpr float kViewFov = 30.0f;
    const glm::vec3 centre = position + glm::vec3(kViewCentre, 0.45f) * scale;
    const float distance = kViewHalfWidth * scale.x / std::tan(glm::radians(kViewFov * 0.5f));
    engine::GameObject& viewObject = scene.createObject("FaceViewCam", &parent);
    viewObject.transform().setPosition(centre + glm::vec3(0.0f, 0.0f, distance));
    viewObject.transform().setRotation(
        glm::quatLookAtLH(glm::vec3(0.0f, 0.0f, -1.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
    auto& view = viewObject.addComponent<engine::Camera>();
    view.fieldOfView = kViewFov;
    view.nearClipPlane = distance * 0.5f;
    view.farClipPlane = distance * 1.5f;
    view.targetTexture = kFaceViewTexture;
    view.targetTextureSize = glm::ivec2(kFaceViewPixels);
    view.backgroundColor = glm::vec4(0.98f, 0.93f, 0.86f, 1.0f);
    view.depth = -2.0f;
    viewObject.setActive(false);
    parts.faceViewCam = viewObject;
    return parts;
}

} // namespace clinic_authoring
