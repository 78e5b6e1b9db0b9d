// The design shop's list refreshes and unlocks, the offer of a design for a rewarded video, the profile check
// and the new-tool announcement's close.
#include "engine/core/Log.h"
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

// behaviour comes with the player profile
void UIHandler::CheckIfUserIsRegistered() { engine::Log::info("UIHandler: profile check"); }

void UIHandler::NewToolClosed() {
    if (click) click->Play();
    camera_Tool->setActive(false);
    isNewtool = false;
    mycanvas->setRenderMode(engine::CanvasRenderMode::Overlay);
    newTool_panel->setActive(false);
}
