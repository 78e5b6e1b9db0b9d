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

// The reward for what enumType names; the rows of the shop and the characters come with their screens.
void DeveloperCallingGuide::Sucess_A() {
    engine::Log::info("DeveloperCallingGuide: rewarded video completed");
    UIHandler* ui = UIHandler::instance.get();
    switch (UIHandler::enumType) {
    case myEnumtype::Coins:
        if (ui) ui->RewardedVideoComplete();
        break;
    default: break;
    }
    UIHandler::enumType = myEnumtype::none;
}

void DeveloperCallingGuide::Fail_A() {
    engine::Log::info("DeveloperCallingGuide: rewarded video failed");
    if (UIHandler* ui = UIHandler::instance.get()) ui->ShowVideoNotAvailablePopup();
    UIHandler::enumType = myEnumtype::none;
}
