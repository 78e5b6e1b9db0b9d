// The screen controller's creation, its subscriptions and the statics it carries across scene loads.
#include "screens/UIHandler.h"

#include "flow/GameManager.h"

void UIHandler::ResetStatics() {
    instance.reset();
    isRestart = false;
    isNewtool = false;
    showRewarded = false;
    Rewarded.clear();
    UserName = "username";
    enumType = myEnumtype::none;
}

void UIHandler::onCreate() {
    readRewardBar();
    // The controller of a destroyed scene reads as none, so the new scene's takes over.
    if (!instance) instance = this;
    ListenWhileActive(GameManager::onLevelComplete, &UIHandler::LevelCompleted);
    ListenWhileActive(GameManager::onLevelFailed, &UIHandler::LevelFailed);
    defineStartupMessages();
}

void UIHandler::onUpdate() { updateLoadingBar(); }
