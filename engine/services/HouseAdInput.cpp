// Presses on the house ads: the close button clicks like a button, the back key closes at once.
#include "engine/services/HouseAdInput.h"

#include "engine/input/Key.h"
#include "engine/services/HouseAdView.h"
#include "engine/services/LocalAdProvider.h"

namespace engine {

namespace {
using T = InputEvent::Type;
constexpr int kPointerPress = -1;

// Touches by finger; the left button as one press of its own. Other buttons press nothing.
std::optional<int> pressOf(const InputEvent& e) {
    switch (e.type) {
    case T::TouchDown:
    case T::TouchUp:
    case T::TouchCancel: return e.id;
    case T::PointerDown:
    case T::PointerUp:
    case T::PointerCancel:
        if (e.id == 0) return kPointerPress;
        return std::nullopt;
    default: return std::nullopt;
    }
}
} // namespace

bool HouseAdInput::coversScreen() const { return ads_.isFullScreenAdShowing(); }

bool HouseAdInput::takesPressAt(glm::vec2 position) const {
    return (ads_.isBannerShowing() && view_.bannerRect().contains(position)) ||
           (ads_.isLargeBannerShowing() && view_.largeBannerRect().contains(position));
}

void HouseAdInput::onInput(const InputEvent& e) {
    if (e.type == T::KeyDown && e.key == kBackKey) {
        if (coversScreen()) closeFullScreenAd();
        return;
    }
    // Like engine::Input, the pointer is where it last went down or moved: a release need not say.
    if (e.type == T::PointerDown || e.type == T::PointerMove) pointer_ = e.position;
    const std::optional<int> press = pressOf(e);
    if (!press) return;
    const glm::vec2 at = *press == kPointerPress ? pointer_ : e.position;
    const bool onClose = coversScreen() && view_.closeButtonRect().contains(at);
    if (e.type == T::TouchDown || e.type == T::PointerDown) {
        if (onClose) closePress_ = press;
        return;
    }
    if (closePress_ != press) return;
    closePress_.reset();
    if (onClose && (e.type == T::TouchUp || e.type == T::PointerUp)) closeFullScreenAd();
}

void HouseAdInput::closeFullScreenAd() {
    closePress_.reset();
    if (ads_.isInterstitialShowing()) {
        ads_.CloseInterstitial();
    } else if (ads_.isRewardedVideoPlaying()) {
        ads_.CloseRewardedVideo();
    }
}

} // namespace engine
