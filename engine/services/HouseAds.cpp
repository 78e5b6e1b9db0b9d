// Installing and removing the house ads' input layer with the object.
#include "engine/services/HouseAds.h"

#include "engine/input/InputCapture.h"

namespace engine {

HouseAds::HouseAds(LocalAdProvider& ads, InputCapture& capture, HouseAdTexts texts)
    : view_(ads, std::move(texts)), input_(ads, view_), capture_(capture) {
    capture_.add(&input_);
}

HouseAds::~HouseAds() { capture_.remove(&input_); }

} // namespace engine
