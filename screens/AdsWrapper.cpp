// The ad facade in front of the run's ad service; the first copy survives scene loads, later ones go.
#include "screens/AdsWrapper.h"

#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/World.h"
#include "engine/services/AdService.h"
#include "engine/services/Services.h"

void AdsWrapper::onCreate() {
    // A copy brought by a later load of the game scene takes its whole object with it.
    if (Instance) {
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
    engine::KeepAcrossLoads(gameObject());
}

void AdsWrapper::ShowBanner() {
    if (engine::AdService* ads = engine::Services::ads()) ads->ShowBanner();
}

void AdsWrapper::HideBanner() {
    if (engine::AdService* ads = engine::Services::ads()) ads->HideBanner();
}

void AdsWrapper::ShowBigBanner() {
    if (engine::AdService* ads = engine::Services::ads()) ads->ShowLargeBanner();
}

void AdsWrapper::HideBigBanner() {
    if (engine::AdService* ads = engine::Services::ads()) ads->HideLargeBanner();
}

void AdsWrapper::ShowInsterstitial() {
    engine::AdService* ads = engine::Services::ads();
    if (!ads) return;
    // Coming back from a full-screen ad must not bring an app-open ad on top of the game.
    ads->SuppressNextAppOpenAd();
    ads->ShowInterstitial();
}

void AdsWrapper::ShowRewardedAd(Callback completed, Callback failed) {
    // Whatever the service does, the caller hears once: the first outcome wins.
    auto heard = std::make_shared<bool>(false);
    auto once = [heard](Callback callback) {
        return [heard, callback = std::move(callback)] {
            if (*heard) return;
            *heard = true;
            if (callback) callback();
        };
    };
    Callback onCompleted = once(std::move(completed));
    Callback onFailed = once(std::move(failed));

    engine::AdService* ads = engine::Services::ads();
    if (!ads) {
        // No video can be earned; the caller still hears, on a later frame, as it would from a service.
        engine::Log::info("AdsWrapper: no ad service, the rewarded video fails");
        if (engine::Runtime::currentOrNull())
            engine::CallAfterRealSeconds(0.0, std::move(onFailed), this);
        else
            onFailed();
        return;
    }
    ads->SuppressNextAppOpenAd();
    ads->ShowRewardedVideo(std::move(onCompleted), std::move(onFailed));
}
