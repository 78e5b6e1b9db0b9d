// The clinic room and its treatment chairs, one object per chair design.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace clinic_authoring {

struct ClinicRoomParts {
    engine::Ref<engine::GameObject> room;
    // "Chair_0".."Chair_8" under "Chairs", by design number; only design 0 is active at scene start.
    std::vector<engine::Ref<engine::GameObject>> chairs;
};

ClinicRoomParts BuildClinicRoom(engine::Scene& scene, engine::GameObject& parent,
                                engine::MaterialLibrary& library);

} // namespace clinic_authoring
