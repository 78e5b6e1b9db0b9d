// The studio splash scene (build index 0): the studio's badge and wordmark under a black cover, run by
// ZandoroSplash.
#pragma once

#include "engine/scene/Scene.h"

namespace StudioSplashScene {

// Object names the scene authors, for tests and tools.
inline constexpr const char* kFadeObject = "Fade";
inline constexpr const char* kLogoObject = "Logo";         // carries anim1: the badge pops in
inline constexpr const char* kWordmarkObject = "Wordmark"; // carries anim2: the name slides up
inline constexpr const char* kSplashObject = "ZandoroSplash";
inline constexpr const char* kStudioName = "Little Molar Games";

void Build(engine::Scene& scene);

} // namespace StudioSplashScene
