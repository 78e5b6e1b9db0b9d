// The design shop's list refreshes and unlocks, and the offer of a design for a rewarded video.
#include "screens/UIHandler.h"

// behaviour comes with the design shop
void UIHandler::UpdateShopTeethDesign() {}

// behaviour comes with the design shop
void UIHandler::UpdateShopChairDesign() {}

// behaviour comes with the design shop
void UIHandler::TeethRewardedComplete(int) {}

// behaviour comes with the design shop
void UIHandler::ChairRewardedComplete(int) {}

// behaviour comes with the rewarded-video popup
void UIHandler::OpenCharacterByRewardedVideo(int) {}
