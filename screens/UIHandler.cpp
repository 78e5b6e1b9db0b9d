// The screen controller's creation and the operations whose behaviour comes with later screens.
#include "screens/UIHandler.h"

void UIHandler::onCreate() {
    // The controller of a destroyed scene reads as none, so the new scene's takes over.
    if (!instance) instance = this;
}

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
