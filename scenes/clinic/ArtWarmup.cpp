/*
 * Fills the art cache by calling each generator once per argument value and dropping the result,
 * so the cached entries are what a call leaves behind. Loops cover the teeth, face decorations,
 * chair designs, patients and studio items. The catalogue is read only for the patients' count and
 * face types.
 */
#include "scenes/clinic/ArtWarmup.h"

#include <algorithm>

#include "scenes/art/ArtCache.h"
#include "scenes/art/BracesArt.h"
#include "scenes/art/ClinicArt.h"
#include "scenes/art/GemArt.h"
#include "scenes/art/MouthArt.h"
#include "scenes/art/StudioDecorArt.h"
#include "scenes/art/ToolArt.h"
#include "scenes/art/ToothMesh.h"
#include "scenes/clinic/StudioDecorations.h"

namespace clinic_authoring {

void MakeGameSceneArt(const LevelManager& catalogue) {
    // The mouth first: the most work, and what --play needs soonest.
    (void)art::Cached<art::MakeMouthLayout>();
    for (int p = 0; p < art::kTeethCount; ++p) {
        (void)art::Cached<art::MakeToothMeshAt>(p);
        (void)art::Cached<art::MakeShapedPieces>(p);
        (void)art::Cached<art::MakeCavityMesh>(p);
        (void)art::Cached<art::MakeBracketParts>(p);
        (void)art::Cached<art::GemPoseOf>(p);
    }
    (void)art::Cached<art::BuildToolModel>(art::ToolKind::Change);
    (void)art::Cached<art::BuildAllToolModels>();
    (void)art::Cached<art::MakeCloseUpFace>(0);
    (void)art::Cached<art::MakeCloseUpLips>(0);
    // The same FaceType range BuildCloseUpFace walks, so a decoration added after BrownMoustache
    // needs both loops extended.
    for (int t = FaceType::Moustache; t <= FaceType::BrownMoustache; ++t)
        (void)art::Cached<art::MakeDecoration>(static_cast<FaceType>(t));
    (void)art::Cached<art::MakeExpression>(false);
    (void)art::Cached<art::MakeExpression>(true);
    (void)art::Cached<art::MakeClinicRoom>();
    for (int design = 0; design < art::kChairDesignCount; ++design) (void)art::Cached<art::MakeChair>(design);
    const auto& records = catalogue._CharacterData._characters;
    // The larger count wins, so neither a longer catalogue nor a longer art set leaves patients
    // out.
    const int count = std::max<int>(art::kPatientArtCount, static_cast<int>(records.size()));
    // Indices past the records fall back to Plain: with 3 records and a count of 5, patients 3 and
    // 4 are plain and records[i] stays in range.
    for (int i = 0; i < count; ++i)
        (void)art::Cached<art::MakePatient>(i, i < static_cast<int>(records.size()) ? records[i].type
                                                                                    : FaceType::Plain);
    for (int i = 0; i < kStudioItemCount; ++i) (void)art::Cached<art::MakeStudioDecoration>(i);
}

} // namespace clinic_authoring
