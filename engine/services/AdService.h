// The advertising service the game's ad facade talks to: banners, interstitials and rewarded videos.
#pragma once

#include <functional>

namespace engine {

class AdService {
  public:
    using Callback = std::function<void()>;

    virtual ~AdService() = default;

    // The standard banner; it stays until hidden.
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual bool isBannerShowing() const = 0;

    // The large rectangle banner; it stays until hidden.
    virtual void ShowLargeBanner() = 0;
    virtual void HideLargeBanner() = 0;
    virtual bool isLargeBannerShowing() const = 0;

    // Asks the service not to show an app-open ad when the player next returns to the app.
    virtual void SuppressNextAppOpenAd() = 0;

    // A loaded interstitial covers the screen until closed; without one loaded nothing shows.
    virtual void ShowInterstitial() = 0;
    virtual void CloseInterstitial() = 0;
    virtual bool isInterstitialLoaded() const = 0;
    virtual bool isInterstitialShowing() const = 0;

    // Exactly one of the two callbacks runs later, on the main thread, during a frame: onCompleted
    // when the video was watched to the end, onFailed otherwise. Neither runs inside this call, and
    // neither runs once the service is destroyed.
    virtual void ShowRewardedVideo(Callback onCompleted, Callback onFailed) = 0;
    // Closing a playing video early fails it; closing when none plays does nothing.
    virtual void CloseRewardedVideo() = 0;
    virtual bool isRewardedVideoReady() const = 0;
    virtual bool isRewardedVideoPlaying() const = 0;
};

} // namespace engine
