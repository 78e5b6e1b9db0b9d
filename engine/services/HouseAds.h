// The local provider's house ads set up for a run: their pictures, and their input layer in front of the
// scene for as long as this lives.
#pragma once

#include "engine/services/HouseAdInput.h"
#include "engine/services/HouseAdView.h"

namespace engine {

class InputCapture;

class HouseAds {
  public:
    // Adds the input layer to `capture` (the runtime's); the destructor removes it. Draw view().refresh()
    // over the frame (SceneRenderer::setTopOverlay).
    HouseAds(LocalAdProvider& ads, InputCapture& capture, HouseAdTexts texts = {});
    ~HouseAds();
    HouseAds(const HouseAds&) = delete;
    HouseAds& operator=(const HouseAds&) = delete;

    HouseAdView& view() { return view_; }
    const HouseAdView& view() const { return view_; }
    HouseAdInput& input() { return input_; }

  private:
    HouseAdView view_;
    HouseAdInput input_;
    InputCapture& capture_;
};

} // namespace engine
