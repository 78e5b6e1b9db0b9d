// The game scene's named materials: everything the level catalogue names (task kinds, paint teeth, tooth
// designs and their faded variants, patient faces and lips), and the check that none is missing.
#pragma once

#include "engine/render/TextureLibrary.h"

#include <string>
#include <vector>

#include "content/LevelManager.h"
#include "engine/render/MaterialTable.h"

namespace clinic_authoring {

inline constexpr int kToothDesignCount = 9;
// The plain tooth and what the colour tool paints with.
inline constexpr const char* kEnamelMaterial = "Mat_Enamel";
inline constexpr const char* kPaintMaterial = "Mat_Paint";

std::string ToothDesignMaterialName(int design);      // "TeethDesign_00"
std::string FadedToothDesignMaterialName(int design); // "TeethDesignFaded_00"
std::string PaintToothMaterialName(int tooth);        // "PaintTooth_00"
std::string ToothDesignTextureName(int design);       // "Tex_TeethDesign_00", the design's picture

// Puts the design pictures into the texture library and every catalogue material into the table.
void AddClinicMaterials(engine::MaterialTable& table);
// The shop's design pictures, plain and faded; painted once (a library that has them is left alone).
void RegisterToothDesignTextures(engine::TextureLibrary& library = engine::TextureLibrary::global());

// One line per name the catalogue gives that the table lacks:
// "scene lacks material 'X' named by the catalogue at <json path>".
std::vector<std::string> MissingCatalogueMaterials(const engine::MaterialTable& table,
                                                   const LevelManager& catalogue);

} // namespace clinic_authoring
