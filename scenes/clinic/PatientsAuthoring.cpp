// Authors the patients, their walk-in-and-sit state machines and the holder's walk-in tween.
#include "scenes/clinic/PatientsAuthoring.h"

#include <algorithm>

#include "engine/animation/AnimatorStateMachine.h"
#include "engine/tween/TweenPosition.h"
#include "scenes/art/ArtCache.h"
#include "scenes/art/ClinicArt.h"
#include "scenes/clinic/ArtObjects.h"

namespace clinic_authoring {

// Builds the patients as a chain of objects: a rig under the given parent, a holder inside it, and
// a manager object that carries the patients. The rig holds the fixed offset to the chair, so the
// walk-in only has to move the holder in its own local space. Patients go into the manager's list
// in catalogue order, and references to the rig, holder and manager are returned to the caller.
// The tween is left disabled, so nobody walks until other code enables it.
PatientParts BuildPatients(engine::Scene& scene, engine::GameObject& parent, engine::MaterialLibrary& library,
                           const LevelManager& catalogue) {
    PatientParts parts;
    const glm::vec3 seated{kHolderSeatedX, kHolderY, kHolderZ};
    const glm::vec3 entrance{kHolderLeftX, kHolderY, kHolderZ};

    // The rig's offset makes the holder's seated position the spot under the chair's seat.
    engine::GameObject& rig = scene.createObject("PatientsRig", &parent);
    // Subtracting all of seated also cancels kHolderY: the holder's 2.313681 meets -2.313681 here
    // and lands at height 0 in the parent's space.
    rig.transform().setLocalPosition(glm::vec3(art::kChairSeatPoint.x, 0.0f, art::kChairSeatPoint.z) -
                                     seated);
    parts.rig = rig;

    engine::GameObject& holder = scene.createObject("Patients", &rig);
    holder.transform().setLocalPosition(entrance);
    auto& walk = holder.addComponent<engine::TweenPosition>();
    walk.from = entrance;
    walk.to = seated;
    walk.duration = art::kPatientWalkSeconds; // the stride clip ends as the holder arrives
    walk.easing = engine::EaseType::Linear;
    walk.setEnabled(false);
    parts.holder = holder;

    engine::GameObject& managerObject = scene.createObject("CharacterManager", &holder);
    auto& manager = managerObject.addComponent<CharacterManager>();
    parts.characterManager = manager;

    const auto& records = catalogue._CharacterData._characters;
    // The longer of the art count and the catalogue wins, so patients without a record still
    // appear, with a Plain face.
    const int count = std::max<int>(art::kPatientArtCount, static_cast<int>(records.size()));
    for (int i = 0; i < count; ++i) {
        const FaceType type = i < static_cast<int>(records.size()) ? records[i].type : FaceType::Plain;
        engine::GameObject& patient =
            SpawnArtPart(scene, art::Cached<art::MakePatient>(i, type), &managerObject, library);
        patient.addComponent<engine::AnimatorStateMachine>(art::PatientAnimatorGraph());
        if (i != 0) patient.setActive(false);
        // The list position equals i, so an entry and its catalogue record share an index.
        manager.characters.emplace_back(patient);
    }
    return parts;
}

} // namespace clinic_authoring
