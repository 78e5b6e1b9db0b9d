// The game's title splash pictures, painted in code: a cheerful sky background and the smiling tooth hero.
#pragma once

#include "engine/render/TextureLibrary.h"

namespace art {

inline constexpr const char* kTitleBackgroundTexture = "TitleBackground";
inline constexpr const char* kTitleToothTexture = "TitleTooth";

// Sky blue to mint to peach, with soft bubbles and a glow where the tooth stands.
engine::TextureImage PaintTitleBackground();
// A big friendly tooth with eyes, rosy cheeks, a wide smile and sparkles round it.
engine::TextureImage PaintTitleTooth();

// Puts both pictures in the library unless they are already there.
void EnsureTitleSplashArt(engine::TextureLibrary& library = engine::TextureLibrary::global());

} // namespace art
