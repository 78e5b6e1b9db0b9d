// The game's one way to the advertising service: banners, the large banner, interstitials and rewarded
// videos. A single instance lives across scene loads; with no service installed every call does nothing.
#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

class AdsWrapper : public engine::Cloneable<AdsWrapper, engine::Behaviour> {
  public:
    using Callback = std::function<void()>;

    // The surviving instance; a destroyed one reads as none.
    static inline engine::Ref<AdsWrapper> Instance;

    AdsWrapper() { setNoFrameCalls(); }

    void ShowBanner();
    void HideBanner();
    void ShowBigBanner();
    void HideBigBanner();
    // Shows an interstitial if one is ready; nothing comes back.
    void ShowInsterstitial();
    // Exactly one of the two runs later, on the main thread: completed when the reward was earned, failed
    // otherwise (also when there is no ad service).
    void ShowRewardedAd(Callback completed, Callback failed);

  protected:
    void onCreate() override;
};
