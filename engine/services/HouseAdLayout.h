// Where the local provider's house ads sit, in canvas units of the 720x1280 reference canvas (matching width
// and height by half), so that screens can keep their buttons clear of them.
#pragma once

#include <glm/vec2.hpp>

namespace engine::house_ad {

// The reference canvas the ads are laid out in, as the game's own canvases are.
inline constexpr glm::vec2 kReferenceResolution{720.0f, 1280.0f};
inline constexpr float kMatchWidthOrHeight = 0.5f;

// The banner: a strip along the bottom edge, the whole width. Keep buttons and the play area above it.
inline constexpr float kBannerHeight = 100.0f;

// The large rectangle: a medium-rectangle ad centred in the lower middle, its bottom this far above the
// banner's top, so that it never covers the banner.
inline constexpr glm::vec2 kLargeBannerSize{600.0f, 500.0f};
inline constexpr float kLargeBannerGap = 40.0f;
// Its centre above the bottom edge.
inline constexpr float kLargeBannerCentreY = kBannerHeight + kLargeBannerGap + kLargeBannerSize.y * 0.5f;

// The close button of a full-screen ad: a finger-sized round button in the top-right corner.
inline constexpr float kCloseButtonSize = 120.0f;
inline constexpr float kCloseButtonMargin = 24.0f;

} // namespace engine::house_ad
