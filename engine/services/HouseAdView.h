// The local provider's ads as pictures a player understands: a banner strip, a medium rectangle, a
// full-screen interstitial and a full-screen rewarded video with its countdown, each marked "Ad", with a
// close button on the full-screen ones. A user-interface tree of its own, outside every scene, that the
// renderer draws on top of everything.
#pragma once

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIRect.h"

namespace engine {

class Canvas;
class Image;
class LocalAdProvider;
class Text;

// What the house ads say: the game gives its own tips; these defaults name nobody.
struct HouseAdTexts {
    std::string badge = "Ad";
    // A glyph in the round badge of each ad.
    std::string icon = "\u263A";
    std::string banner = "Thanks for playing!";
    std::string largeTitle = "Did you know?";
    std::string largeBody = "Every day brings a new surprise.";
    std::string interstitialTitle = "Take a little break";
    std::string interstitialBody = "You are doing great. Back in a moment!";
    std::string closeHint = "Tap \u2715 to close";
    std::string videoIcon = "\u25B6";
    std::string videoTitle = "Reward video";
    std::string videoBody = "Watch to the end to earn your reward.";
    // "{}" becomes the whole seconds left.
    std::string countdown = "Reward in {} s";
    std::string videoHint = "Closing early gives no reward";
};

class HouseAdView {
  public:
    explicit HouseAdView(const LocalAdProvider& ads, HouseAdTexts texts = {});
    HouseAdView(const HouseAdView&) = delete;
    HouseAdView& operator=(const HouseAdView&) = delete;

    // Brings the pictures in line with the provider (which ads show, the countdown and its bar) and gives
    // the tree to draw, or null when no ad shows.
    const Canvas* refresh();

    // Screen rectangles in pixels from the bottom-left, at the current screen size (also when hidden).
    UIRect bannerRect() const;
    UIRect largeBannerRect() const;
    UIRect closeButtonRect() const;

    // The tree: "HouseAds" with "Banner", "LargeBanner", "Interstitial", "RewardedVideo" (its "Countdown"
    // label and "Progress/Fill" bar) and "Close", in drawing order.
    GameObject& root() { return *root_; }
    const GameObject& root() const { return *root_; }
    // The countdown label's text after the last refresh, and the bar's fill (the share watched).
    const std::string& countdownText() const;
    float progress() const;

  private:
    GameObject& part(const char* path) const;

    const LocalAdProvider& ads_;
    HouseAdTexts texts_;
    // Never loaded: its objects have no lifecycle and no scene manager sees them.
    Scene scene_{"HouseAds", -1};
    GameObject* root_ = nullptr;
    Text* countdown_ = nullptr;
    Image* progressFill_ = nullptr;
};

} // namespace engine
