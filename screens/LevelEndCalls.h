// What the level screens and the level-end rewards call outside the controller: the banners, the
// interstitial and the coins video, the level-progression reports, the sound effects and the panel
// animations, each doing nothing when what it needs is missing.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"

class UIHandler;

namespace level_end {

// Sound effects of the level-end screens.
inline constexpr int kFailedOrConfettiSound = 12;
inline constexpr int kLevelCompleteSound = 13;
inline constexpr int kCoinsSound = 16;

void ShowBanner();
void HideBanner();
void ShowBigBanner();
void HideBigBanner();
void ShowInterstitial();
// The coins video, asked through the ad requests' guide, whose outcome handlers pay it.
void ShowRewardedVideo();

// ("LevelProgression", what, "Level" + the level being played, counted from 1).
void LogLevelProgression(const std::string& what);

void PlaySound(int index);
void PlayClick(const UIHandler& ui);

// Toggles the object's open/close animation.
void Toggle(const engine::Ref<engine::GameObject>& object);
// Opens or closes it unless it already is (or is heading) that way.
void OpenPanel(const engine::Ref<engine::GameObject>& object);
void ClosePanel(const engine::Ref<engine::GameObject>& object);
bool IsActiveInHierarchy(const engine::Ref<engine::GameObject>& object);
void SetActive(const engine::Ref<engine::GameObject>& object, bool active);

} // namespace level_end
