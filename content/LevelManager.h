// The level catalogue asset: the whole game's authored content that is not part of the scene.
#pragma once

#include "content/CharacterData.h"
#include "content/EconomyData.h"
#include "content/LevelsData.h"
#include "content/MaterialsData.h"

#include <string>

// Read-only at run time; only the authoring action AssignTeethRef rewrites it.
struct LevelManager {
    std::string gameTitle;
    // The privacy-policy page the menu opens: an http:// or https:// link.
    std::string privacyPolicyUrl;
    LevelsData _LevelsData;
    RewardData _RewardData;
    EconomyData _EconomyData;
    CharacterData _CharacterData;
    MaterialsData _materials;
    TeethDesigns _teethDesigns;
    FadedTeethDesigns _teethDesignsFaded;
    ParticlesData _particles;
};
