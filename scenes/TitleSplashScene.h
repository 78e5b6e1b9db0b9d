// The game's title splash scene, "_SplashAnim" (build index 2): sky, the bouncing tooth hero and the title,
// run by Splash_Screen.
#pragma once

#include "engine/scene/Scene.h"

namespace TitleSplashScene {

inline constexpr const char* kHeroObject = "Hero"; // carries the bounce
inline constexpr const char* kTitleObject = "Title";
inline constexpr const char* kSplashObject = "Splash_Screen";
inline constexpr const char* kTitle = "Smile Clinic";

void Build(engine::Scene& scene);

} // namespace TitleSplashScene
