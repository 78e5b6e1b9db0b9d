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

// The reward for what enumType names comes with the rewarded-video popup.
void DeveloperCallingGuide::Sucess_A() {
    engine::Log::info("DeveloperCallingGuide: rewarded video completed");
    UIHandler::enumType = myEnumtype::none;
}

// The not-available popup comes with the rewarded-video popup.
void DeveloperCallingGuide::Fail_A() {
    engine::Log::info("DeveloperCallingGuide: rewarded video failed");
    UIHandler::enumType = myEnumtype::none;
}
