// The studio splash's pictures, painted in code: the logo badge with its tooth-and-smile mark and a soft
// backdrop.
#pragma once

#include "engine/render/TextureLibrary.h"

namespace art {

inline constexpr const char* kStudioBadgeTexture = "StudioBadge";
inline constexpr const char* kStudioBackdropTexture = "StudioBackdrop";

// A rounded badge, teal to violet, with a white tooth that smiles and a yellow sparkle.
engine::TextureImage PaintStudioBadge();
// A warm cream-to-mint backdrop with a pale glow in the middle.
engine::TextureImage PaintStudioBackdrop();

// Puts both pictures in the library unless they are already there (they outlive scene reloads).
void EnsureStudioLogoArt(engine::TextureLibrary& library = engine::TextureLibrary::global());

} // namespace art
