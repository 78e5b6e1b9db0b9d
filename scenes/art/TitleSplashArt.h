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
// The game's icon, `size` pixels square: the tooth hero on the title's sky, in a rounded square.
engine::TextureImage PaintGameIcon(int size);

// The hero's recipe, in a square of kToothHeroSize design units.
inline constexpr int kToothHeroSize = 320;
class Painter;
void PaintToothHero(Painter& painter);

// Puts both pictures in the library unless they are already there.
void EnsureTitleSplashArt(engine::TextureLibrary& library = engine::TextureLibrary::global());

} // namespace art
