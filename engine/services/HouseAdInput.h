// The house ads' share of the input: a full-screen ad takes every press and key while it is up and closes
// by its close button or the back key; the banners keep the taps on themselves and do nothing with them.
#pragma once

#include <optional>

#include "engine/input/InputCapture.h"

namespace engine {

class HouseAdView;
class LocalAdProvider;

class HouseAdInput : public InputCaptureLayer {
  public:
    HouseAdInput(LocalAdProvider& ads, const HouseAdView& view) : ads_(ads), view_(view) {}

    bool coversScreen() const override;
    bool takesPressAt(glm::vec2 position) const override;
    void onInput(const InputEvent& event) override;

  private:
    // Closing an interstitial ends it; closing a video before its end fails it.
    void closeFullScreenAd();

    LocalAdProvider& ads_;
    const HouseAdView& view_;
    // The press that went down on the close button (a touch's finger, or the pointer as -1): it closes the
    // ad when it comes up there, as a button clicks.
    std::optional<int> closePress_;
    glm::vec2 pointer_{0.0f};
};

} // namespace engine
