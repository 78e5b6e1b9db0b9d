// The game scene's procedural meshes and parts, made ahead of its first load.
#pragma once

#include "content/LevelManager.h"

namespace clinic_authoring {

// Makes through art::Cached everything the game scene's build asks it for, with the same arguments, so a
// launch can run it on another thread while the splashes show.
void MakeGameSceneArt(const LevelManager& catalogue);

} // namespace clinic_authoring
