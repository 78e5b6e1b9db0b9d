// The sparkles of the teeth shine that precedes the level-complete panel: one per tooth, the lower and the
// upper row each under an inactive group of the mouth.
#pragma once

#include "engine/scene/Scene.h"
#include "scenes/clinic/MouthStage.h"
#include "screens/UIHandler.h"

namespace clinic_authoring {

// "TeethShine/Lower" and "TeethShine/Upper" under the mouth, their sparkles (left to right as the camera
// sees them) listed in `_LowerTeethParticle` and `_UperTeethParticle`.
void BuildTeethShine(engine::Scene& scene, const MouthStageParts& mouth, UIHandler& ui);

} // namespace clinic_authoring
