// Where screens ask for interstitials and rewarded videos, and where a video's outcome comes back. A single
// instance lives across scene loads.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

class DeveloperCallingGuide : public engine::Cloneable<DeveloperCallingGuide, engine::Behaviour> {
  public:
    // The surviving instance; a destroyed one reads as none.
    static inline engine::Ref<DeveloperCallingGuide> Instance;

    DeveloperCallingGuide() { setNoFrameCalls(); }

    void ShowInterstitialDemo();
    // A rewarded video for what UIHandler::enumType names; its outcome comes to Sucess_A or Fail_A.
    void ShowRewardOn_A_Demo();
    void Sucess_A();
    void Fail_A();

  protected:
    void onCreate() override;
};
