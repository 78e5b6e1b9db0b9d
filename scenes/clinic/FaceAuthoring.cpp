// Authors the close-up face from the face art; patient 1's look until the level dresses it.
#include "scenes/clinic/FaceAuthoring.h"

#include "content/CharacterData.h"
#include "scenes/art/ArtCache.h"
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

    parts.face = SpawnArtPart(scene, art::Cached<art::MakeCloseUpFace>(0), &root, library)
                     .getComponent<engine::MeshRenderer>();
    parts.lips = SpawnArtPart(scene, art::Cached<art::MakeCloseUpLips>(0), &root, library)
                     .getComponent<engine::MeshRenderer>();

    for (int t = FaceType::Moustache; t <= FaceType::BrownMoustache; ++t) {
        engine::GameObject& decoration =
            SpawnArtPart(scene, art::Cached<art::MakeDecoration>(static_cast<FaceType>(t)), &root, library);
        decoration.setActive(false);
        parts.decorations[t - 1] = decoration;
    }

    // The patient arrives cheerful; the treatment's events switch the face from there.
    engine::GameObject& sad = SpawnArtPart(scene, art::Cached<art::MakeExpression>(false), &root, library);
    engine::GameObject& happy = SpawnArtPart(scene, art::Cached<art::MakeExpression>(true), &root, library);
    sad.setActive(false);
    auto& expressions = root.addComponent<ExpressionsScript>();
    expressions.Sad = sad;
    expressions.Happy = happy;
    parts.expressions = expressions;
    return parts;
}

} // namespace clinic_authoring
