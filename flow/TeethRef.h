// What a numbered tooth knows about itself: its position number and the authored pieces the tools show on it.
#pragma once

#include "engine/core/Ref.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class TeethRef : public engine::Cloneable<TeethRef, engine::Behaviour> {
  public:
    TeethRef() { setNoFrameCalls(); }

    // The tooth's own index in the game manager's list of teeth.
    int teethPos = 0;
    // Burst played when the tooth is finished.
    engine::Ref<engine::ParticleEffect> particle;
    // Authored children: the pliers holder, the cavity, the fitted bracket and the bracket marker.
    engine::Ref<engine::GameObject> plier;
    engine::Ref<engine::GameObject> hole;
    engine::Ref<engine::GameObject> braces;
    engine::Ref<engine::GameObject> bracesIndicate;
    // The jewel the bling wand sets on the tooth; inactive until then.
    engine::Ref<engine::GameObject> gem;
};
