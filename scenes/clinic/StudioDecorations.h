// The studio rewards: what each studio level gives (its picture on the studio panel) and the decorations it
// puts in the clinic room, shown in the menu once earned.
#pragma once

#include <glm/glm.hpp>

#include "engine/render/MaterialLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "screens/UIHandler.h"

namespace clinic_authoring {

inline constexpr int kStudioItemCount = 5;

struct StudioItemLook {
    const char* name;
    const char* mark; // the badge's sign on the studio panel
    glm::vec4 colour;
};

inline constexpr StudioItemLook kStudioItemLooks[kStudioItemCount] = {
    {"Golden tooth trophy", "1", {0.98f, 0.76f, 0.25f, 1.0f}},
    {"Smile certificate", "2", {0.45f, 0.70f, 0.95f, 1.0f}},
    {"Balloon bunch", "3", {0.97f, 0.52f, 0.60f, 1.0f}},
    {"Fish tank", "4", {0.35f, 0.78f, 0.80f, 1.0f}},
    {"Star rug", "5", {0.72f, 0.62f, 0.93f, 1.0f}},
};

// "StudioDecorations" under the clinic room's parent: one inactive object per studio item, listed in
// `UIHandler::studioReward` in item order.
void BuildStudioDecorations(engine::Scene& scene, engine::GameObject& clinic,
                            engine::MaterialLibrary& library, UIHandler& ui);

} // namespace clinic_authoring
