// Head-and-shoulders pictures of the patients for the character list, painted from the same looks as the
// 3-D patients (skin, hair colour and style, shirt, the face decoration).
#pragma once

#include <string>

#include "content/CharacterData.h"
#include "engine/render/TextureLibrary.h"

namespace art {

// "Portrait_NN", NN the patient number from 1 in two digits.
std::string PortraitTextureName(int index);
// Patient `index` (0..17, catalogue order) on a soft round backdrop.
engine::TextureImage PaintPatientPortrait(int index, FaceType type);
// Puts the picture of each patient in the library unless it is already there.
void EnsurePatientPortraits(const CharacterData& patients,
                            engine::TextureLibrary& library = engine::TextureLibrary::global());

// The player's own pictures on the profile page: a dentist in a white coat with a head mirror.
inline constexpr const char* kDentistMaleTexture = "Dentist_Male";
inline constexpr const char* kDentistFemaleTexture = "Dentist_Female";
engine::TextureImage PaintDentistPortrait(bool male);
void EnsureDentistPortraits(engine::TextureLibrary& library = engine::TextureLibrary::global());

} // namespace art
