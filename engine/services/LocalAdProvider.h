// An ad service that runs on this machine and behaves like a mediation service: ads load after a short
// real-time delay, an interstitial covers the screen until closed, a rewarded video counts down.
#pragma once

#include "engine/core/Ref.h"
#include "engine/services/AdService.h"

#include <cstdint>

namespace engine {

struct LocalAdSettings {
    // Real seconds an interstitial or rewarded video takes to load, at start and after each one shown.
    double loadSeconds = 1.0;
    // Real seconds of the rewarded video's countdown.
    double rewardedSeconds = 5.0;
    // False: the provider has no rewarded video to offer (every request fails).
    bool hasVideo = true;
    // True: no interstitial ever loads and every rewarded request fails (tests of the failure path).
    bool alwaysFail = false;
};

// Timing runs on real time (the game's time scale may be 0 while an ad plays) through the runtime's
// delayed calls, owned by the provider: nothing needs ticking, and nothing runs once it is destroyed.
class LocalAdProvider : public AdService, public Trackable {
  public:
    explicit LocalAdProvider(LocalAdSettings settings = {});
    ~LocalAdProvider() override;
    LocalAdProvider(const LocalAdProvider&) = delete;
    LocalAdProvider& operator=(const LocalAdProvider&) = delete;

    void ShowBanner() override { bannerShowing_ = true; }
    void HideBanner() override { bannerShowing_ = false; }
    bool isBannerShowing() const override { return bannerShowing_; }
    void ShowLargeBanner() override { largeBannerShowing_ = true; }
    void HideLargeBanner() override { largeBannerShowing_ = false; }
    bool isLargeBannerShowing() const override { return largeBannerShowing_; }

    // This provider has no app-open ads; it remembers the request so a test can see it was made.
    void SuppressNextAppOpenAd() override { appOpenAdSuppressed_ = true; }
    bool appOpenAdSuppressed() const { return appOpenAdSuppressed_; }

    void ShowInterstitial() override;
    void CloseInterstitial() override;
    bool isInterstitialLoaded() const override;
    bool isInterstitialShowing() const override { return interstitialShowing_; }

    void ShowRewardedVideo(Callback onCompleted, Callback onFailed) override;
    void CloseRewardedVideo() override;
    bool isRewardedVideoReady() const override;
    bool isRewardedVideoPlaying() const override { return videoPlaying_; }

    // What a renderer draws over a playing video: the countdown and its length.
    double rewardedSecondsLeft() const;
    double rewardedSecondsTotal() const { return settings_.rewardedSeconds; }
    // True while an interstitial or a rewarded video covers the screen.
    bool isFullScreenAdShowing() const { return interstitialShowing_ || videoPlaying_; }

    void setAlwaysFail(bool fail) { settings_.alwaysFail = fail; }
    bool alwaysFail() const { return settings_.alwaysFail; }
    void setHasVideo(bool hasVideo) { settings_.hasVideo = hasVideo; }
    bool hasVideo() const { return settings_.hasVideo; }
    const LocalAdSettings& settings() const { return settings_; }

  private:
    // Runs `call` after `seconds` of real time on a later frame, unless this provider is gone by then.
    void later(double seconds, Callback call);
    void failLater(Callback onFailed);
    void finishVideo(std::uint64_t play);

    LocalAdSettings settings_;
    bool bannerShowing_ = false;
    bool largeBannerShowing_ = false;
    bool appOpenAdSuppressed_ = false;

    bool interstitialShowing_ = false;
    double interstitialReadyAt_;

    bool videoPlaying_ = false;
    double videoReadyAt_;
    double videoEndsAt_ = 0;
    // Counts plays, so that a finished play's timer cannot end a later one.
    std::uint64_t play_ = 0;
    Callback onCompleted_;
    Callback onFailed_;
};

} // namespace engine
