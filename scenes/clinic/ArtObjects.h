// Turns procedural art parts into scene objects with mesh filters and renderers.
#pragma once

#include "engine/render/MaterialLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "scenes/art/ArtPart.h"

namespace clinic_authoring {

// The part and its children as objects under `parent` (a root when null), posed locally as authored. Each
// part's material joins the library the first time its name is seen, and renderers take the library's copy,
// so every renderer of one material name starts alike.
engine::GameObject& SpawnArtPart(engine::Scene& scene, const art::ArtPart& part, engine::GameObject* parent,
                                 engine::MaterialLibrary& library);

} // namespace clinic_authoring
