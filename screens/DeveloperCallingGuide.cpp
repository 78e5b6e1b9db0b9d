// The screens' ad requests and the rewarded video's outcome handlers.
#include "screens/DeveloperCallingGuide.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "screens/AdsWrapper.h"
#include "screens/UIHandler.h"

void DeveloperCallingGuide::onCreate() {
    // A copy brought by a later load removes only itself; its object stays with that scene.
    if (Instance) {
        engine::Destroy(this);
        return;
    }
    Instance = this;
    if (!gameObject().parent()) engine::KeepAcrossLoads(gameObject());
}

void DeveloperCallingGuide::ShowInterstitialDemo() {
    if (AdsWrapper::Instance) AdsWrapper::Instance->ShowInsterstitial();
}

void DeveloperCallingGuide::ShowRewardOn_A_Demo() {
    if (!AdsWrapper::Instance) return;
    const engine::Ref<DeveloperCallingGuide> self(this);
    AdsWrapper::Instance->ShowRewardedAd(
        [self] {
            if (self) self->Sucess_A();
        },
        [self] {
            if (self) self->Fail_A();
        });
}

// The reward for what enumType names; with none pending (a cancelled offer) nothing is paid.
void DeveloperCallingGuide::Sucess_A() {
    engine::Log::info("DeveloperCallingGuide: rewarded video completed");
    UIHandler* ui = UIHandler::instance.get();
    if (ui) {
        switch (UIHandler::enumType) {
        case myEnumtype::teeth: ui->TeethRewardedComplete(ui->Currnet_Teeth_id); break;
        case myEnumtype::Chair: ui->ChairRewardedComplete(ui->Currnet_chair_id); break;
        case myEnumtype::Avatar:
            // The character selection on the avatar page unlocks the character it last had pressed.
            if (!ui->AvatarPanel || !ui->AvatarPanel->sendMessage("RewardedVideoComplete")) {
                engine::Log::error(
                    "DeveloperCallingGuide: the avatar page has no character selection to reward");
                if (ui->RewardedVideoPopup) ui->RewardedVideoPopup->setActive(false);
            }
            break;
        case myEnumtype::Coins: ui->RewardedVideoComplete(); break;
        case myEnumtype::none: break;
        }
    }
    UIHandler::enumType = myEnumtype::none;
}

void DeveloperCallingGuide::Fail_A() {
    engine::Log::info("DeveloperCallingGuide: rewarded video failed");
    if (UIHandler* ui = UIHandler::instance.get()) ui->ShowVideoNotAvailablePopup();
    UIHandler::enumType = myEnumtype::none;
}
