// Authors the clinic room and the chairs from the procedural clinic art.
#include "scenes/clinic/RoomAuthoring.h"

#include "scenes/art/ArtCache.h"
#include "scenes/art/ClinicArt.h"
#include "scenes/clinic/ArtObjects.h"

namespace clinic_authoring {

ClinicRoomParts BuildClinicRoom(engine::Scene& scene, engine::GameObject& parent,
                                engine::MaterialLibrary& library) {
    art::RegisterClinicTextures();
    ClinicRoomParts parts;
    parts.room = SpawnArtPart(scene, art::Cached<art::MakeClinicRoom>(), &parent, library);

    // Every design stands on the same spot; the shop shows the selected one.
    engine::GameObject& chairs = scene.createObject("Chairs", &parent);
    for (int design = 0; design < art::kChairDesignCount; ++design) {
        engine::GameObject& chair =
            SpawnArtPart(scene, art::Cached<art::MakeChair>(design), &chairs, library);
        if (design != 0) chair.setActive(false);
        parts.chairs.emplace_back(chair);
    }
    return parts;
}

} // namespace clinic_authoring
