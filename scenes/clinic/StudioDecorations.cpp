// The studio decorations in the clinic room, inactive until the studio level that brings them.
#include "scenes/clinic/StudioDecorations.h"

#include "scenes/art/ArtCache.h"
#include "scenes/art/StudioDecorArt.h"
#include "scenes/clinic/ArtObjects.h"

namespace clinic_authoring {

static_assert(kStudioItemCount == art::kStudioDecorationCount, "one decoration per studio item");

void BuildStudioDecorations(engine::Scene& scene, engine::GameObject& clinic,
                            engine::MaterialLibrary& library, UIHandler& ui) {
    engine::GameObject& decorations = scene.createObject("StudioDecorations", &clinic);
    for (int i = 0; i < kStudioItemCount; ++i) {
        engine::GameObject& decoration =
            SpawnArtPart(scene, art::Cached<art::MakeStudioDecoration>(i), &decorations, library);
        decoration.setActive(false);
        ui.studioReward.emplace_back(decoration);
    }
}

} // namespace clinic_authoring
