// The game scene at build index 1: menu, clinic and levels (its authored objects come with the clinic build).
#pragma once

#include "content/LevelManager.h"

namespace engine {
class Scene;
}

namespace ClinicScene {

void Build(engine::Scene& scene, const LevelManager& catalogue);

} // namespace ClinicScene
