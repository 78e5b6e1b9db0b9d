// The screen controller's creation, its subscriptions and the statics it carries across scene loads.
#include "screens/UIHandler.h"

#include "flow/GameManager.h"

// Sets up the scene's screen controller and runs its per-frame work. On creation it reads the
// reward bar, claims the shared instance if that is free, subscribes to the level flow's events
// and registers its handlers by message name. Each update then advances the loading bar, the
// reward bar and the coin count-up. The statics outlive a scene load, so they keep their values
// until ResetStatics is called.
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
    RegisterLevelEndMessages();
    RegisterShopMessages();
}

void UIHandler::onUpdate() {
    updateLoadingBar();
    updateRewardBar();
    CountUpCoins();
}

void UIHandler::RegisterLevelEndMessages() {
    DefineMessage("PauseBtn", [this] { PauseBtn(); });
    DefineMessage("resumebutton", [this] { resumebutton(); });
    DefineMessage("HomeButton", [this] { HomeButton(); });
    DefineMessage("Next", [this] { Next(); });
    DefineMessage("Restart", [this] { Restart(); });
    DefineMessage("daliyRewardClaim", [this] { daliyRewardClaim(); });
    // The handler takes no argument, so the value is part of the message name and each of the two
    // values has its own entry.
    DefineMessage("isreawardedAds(true)", [this] { isreawardedAds(true); });
    DefineMessage("isreawardedAds(false)", [this] { isreawardedAds(false); });
    DefineMessage("ShowRewardedAd", [this] { ShowRewardedAd(); });
    DefineMessage("Watch100CoinsReward", [this] { Watch100CoinsReward(); });
    DefineMessage("no_thanks", [this] { no_thanks(); });
    DefineMessage("CloseVideoNotAvailablePopup", [this] { CloseVideoNotAvailablePopup(); });
    DefineMessage("ADsakdj", [this] { ADsakdj(); });
    // The message carries no number; ClaimReward's parameter is unused, so 0 only fills the place.
    DefineMessage("ClaimReward", [this] { ClaimReward(0); });
    DefineMessage("studioClose", [this] { studioClose(); });
}
