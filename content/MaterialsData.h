// Named references to the scene's materials and effects that the catalogue hands to the task teeth.
#pragma once

#include <string>
#include <vector>

// Material names; the scene's material table resolves them when the level is built.
struct MaterialsData {
    std::vector<std::string> materials;                   // indexed by GPType
    std::vector<std::string> dedicatedTeethMaterialPaint; // indexed by teeth position (Color tasks)
};

struct TeethDesigns {
    std::vector<std::string> teethDesigns; // indexed by the saved "TeethDesign"
};

struct FadedTeethDesigns {
    std::vector<std::string> teethDesignsFaded; // same index as teethDesigns
};

struct ParticlesData {
    std::vector<std::string> particles; // not read by the game
};
