// Building the house ads' tree once and showing the parts the provider's state asks for.
#include "engine/services/HouseAdView.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/glm.hpp>

#include "engine/services/HouseAdLayout.h"
#include "engine/services/LocalAdProvider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

using namespace house_ad;

// A soft, friendly palette: cream cards, mint, sky, lilac, coral and sun accents, ink text.
constexpr glm::vec4 kCard{1.0f, 0.985f, 0.955f, 1.0f};
// Used at 60% opacity for the shadows behind the cards.
constexpr glm::vec4 kCardShade{0.80f, 0.76f, 0.72f, 1.0f};
constexpr glm::vec4 kMint{0.47f, 0.83f, 0.73f, 1.0f};
constexpr glm::vec4 kSky{0.45f, 0.70f, 0.95f, 1.0f};
constexpr glm::vec4 kLilac{0.62f, 0.52f, 0.88f, 1.0f};
constexpr glm::vec4 kCoral{0.97f, 0.52f, 0.50f, 1.0f};
constexpr glm::vec4 kSun{1.0f, 0.80f, 0.30f, 1.0f};
constexpr glm::vec4 kInk{0.20f, 0.24f, 0.34f, 1.0f};
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
// Translucent, so the lilac cover shows through the unfilled part of the progress bar.
constexpr glm::vec4 kTrack{1.0f, 1.0f, 1.0f, 0.35f};

// Anchors in the parent, size beyond the anchors' span, pivot offset from the anchors' reference point.
struct Place {
    glm::vec2 anchorMin;
    glm::vec2 anchorMax;
    // With both anchors on one point this is the whole size. With anchors spread across the parent
    // it is added to the parent's: -60 makes a part 60 units narrower than its parent.
    glm::vec2 size;
    glm::vec2 position;
};
Place at(glm::vec2 anchor, glm::vec2 size, glm::vec2 position) { return {anchor, anchor, size, position}; }
// The inset is taken from both sides, hence the doubling: an inset of 10 makes the part 20 smaller
// each way.
Place stretched(glm::vec2 inset = glm::vec2(0.0f)) { return {{0, 0}, {1, 1}, -2.0f * inset, {0, 0}}; }

// Each helper goes through group(), which creates the object and places it, and then adds its own
// component. Parts are drawn in the order they are created, so whatever lies behind has to be
// built first.
class Builder {
  public:
    explicit Builder(Scene& scene) : scene_(scene) {}

    GameObject& group(const char* name, GameObject& parent, const Place& place) {
        GameObject& object = scene_.createObject(name, &parent);
        // Copied at creation, so the parent's layer must be set before its children are built.
        object.setLayer(parent.layer());
        auto& rect = object.addComponent<RectTransform>();
        rect.setAnchors(place.anchorMin, place.anchorMax);
        rect.setSizeDelta(place.size);
        rect.setAnchoredPosition(place.position);
        return object;
    }
    Image& panel(const char* name, GameObject& parent, const Place& place, const glm::vec4& colour,
                 float cornerRadius = 0.0f) {
        auto& image = group(name, parent, place).addComponent<Image>();
        image.setColor(colour);
        image.setCornerRadius(cornerRadius);
        return image;
    }
    Text& label(const char* name, GameObject& parent, const Place& place, const std::string& text,
                int fontSize, const glm::vec4& colour,
                TextAlignment alignment = TextAlignment::MiddleCenter) {
        auto& label = group(name, parent, place).addComponent<Text>(text);
        label.setFontSize(fontSize);
        label.setColor(colour);
        label.setAlignment(alignment);
        return label;
    }
    // A round badge with a glyph in the middle.
    GameObject& disc(const char* name, GameObject& parent, const Place& place, const glm::vec4& colour,
                     const std::string& glyph, int glyphSize) {
        // Half the width as corner radius turns a square into a circle. The place must therefore
        // give a real, square size; a stretched place has size 0 here and would get no rounding.
        Image& disc = panel(name, parent, place, colour, place.size.x * 0.5f);
        label("Glyph", disc.gameObject(), stretched(), glyph, glyphSize, kWhite);
        return disc.gameObject();
    }
    // The sun-coloured "Ad" mark every ad carries.
    GameObject& badge(GameObject& parent, const Place& place, const std::string& text, int fontSize) {
        // The rounding follows the height: a 44-unit badge gets a radius of 13.2.
        Image& badge = panel("Badge", parent, place, kSun, place.size.y * 0.3f);
        label("Label", badge.gameObject(), stretched(), text, fontSize, kInk);
        return badge.gameObject();
    }

  private:
    // Borrowed; the builder is needed only while the tree is being built.
    Scene& scene_;
};

// The full-screen ads share a layout: background, "Ad" top left, a card in the middle.
GameObject& card(Builder& b, GameObject& cover, glm::vec2 size, float y, const std::string& title,
                 const glm::vec4& discColour, const std::string& glyph, const std::string& body) {
    // Built before the card and 10 units lower, so only its lower edge shows from behind.
    b.panel("Shadow", cover, at({0.5f, 0.5f}, size, {0, y - 10}), kCardShade * glm::vec4(1, 1, 1, 0.6f), 48);
    GameObject& card = b.panel("Card", cover, at({0.5f, 0.5f}, size, {0, y}), kCard, 48).gameObject();
    // Spans the card's width less 60, from 20 to 160 units below its top edge.
    b.label("Title", card, {{0, 1}, {1, 1}, {-60, 140}, {0, -90}}, title, 48, kInk);
    // In the video's 720-unit card the disc reaches from 310 to 530 above the bottom: it just
    // touches the body text's top at 310 and stays 30 below the title's box at 560. A shorter card
    // would make them overlap.
    b.disc("Icon", card, at({0.5f, 0.5f}, {220, 220}, {0, 60}), discColour, glyph, 120);
    // Reaches from 70 to 310 units above the card's bottom.
    b.label("Body", card, {{0, 0}, {1, 0}, {-80, 240}, {0, 190}}, body, 36, kInk);
    return card;
}

// The centre line of the close button, 24 + 60 = 84 below the top, so that the badge sits level
// with it.
constexpr float kCoverBadgeY = -(kCloseButtonMargin + kCloseButtonSize * 0.5f);

} // namespace

HouseAdView::HouseAdView(const LocalAdProvider& ads, HouseAdTexts texts)
    : ads_(ads), texts_(std::move(texts)) {
    Builder b(scene_);
    GameObject& root = scene_.createObject("HouseAds");
    // Set before any child is built, because group() hands the layer down from parent to child.
    root.setLayer(5);
    root.addComponent<Canvas>(kReferenceResolution, kMatchWidthOrHeight);
    root.addComponent<RectTransform>();
    root_ = &root;

    // The banner: a cream strip on the bottom edge with a mint top line.
    Image& banner =
        b.panel("Banner", root, {{0, 0}, {1, 0}, {0, kBannerHeight}, {0, kBannerHeight * 0.5f}}, kCard);
    GameObject& strip = banner.gameObject();
    // The line is 6 units thick and its centre 3 below the edge, so it lies just inside the strip.
    // The other parts of the strip are shifted by the same -3 to be centred in the space left
    // under it.
    b.panel("TopLine", strip, {{0, 1}, {1, 1}, {0, 6}, {0, -3}}, kMint);
    b.badge(strip, at({0, 0.5f}, {72, 44}, {24 + 36, -3}), texts_.badge, 28);
    // Counted from the left: margin 24, badge 72, gap 18, then half of the disc's 64. The centre
    // is at 146 and the right edge at 178.
    b.disc("Icon", strip, at({0, 0.5f}, {64, 64}, {24 + 72 + 18 + 32, -3}), kMint, texts_.icon, 40);
    // Leaves 198 units free on the left for the badge and disc, and 24 on the right. The shift is
    // half the difference of the two: on a 720-unit strip the text is 498 wide, centred at 447,
    // and runs from 198 to 696.
    b.label("Message", strip, {{0, 0}, {1, 1}, {-(198 + 24), -6}, {(198 - 24) * 0.5f, -3}}, texts_.banner, 30,
            kInk, TextAlignment::MiddleLeft);

    // The medium rectangle: a card with a sky header, in the lower middle above the banner.
    GameObject& large =
        b.group("LargeBanner", root, at({0.5f, 0}, kLargeBannerSize, {0, kLargeBannerCentreY}));
    b.panel("Shadow", large, {{0, 0}, {1, 1}, {0, 0}, {0, -8}}, kCardShade * glm::vec4(1, 1, 1, 0.6f), 36);
    GameObject& largeCard = b.panel("Card", large, stretched(), kCard, 36).gameObject();
    b.panel("Header", largeCard, {{0, 1}, {1, 1}, {0, 130}, {0, -65}}, kSky, 36);
    // The header's lower corners are rounded too; this square strip, 40 units tall against a
    // radius of 36, covers them so that the header ends in a straight line.
    b.panel("HeaderBase", largeCard, {{0, 1}, {1, 1}, {0, 40}, {0, -110}}, kSky);
    b.badge(largeCard, at({0, 1}, {72, 44}, {24 + 36, -24 - 22}), texts_.badge, 28);
    // Leaves 110 units free on each side, which clears the badge ending at 96 and keeps the title
    // centred.
    b.label("Title", largeCard, {{0, 1}, {1, 1}, {-220, 130}, {0, -65}}, texts_.largeTitle, 40, kWhite);
    b.disc("Icon", largeCard, at({0.5f, 0.5f}, {140, 140}, {0, 30}), kMint, texts_.icon, 84);
    b.label("Body", largeCard, {{0, 0}, {1, 0}, {-80, 170}, {0, 115}}, texts_.largeBody, 32, kInk);

    // The interstitial: sky over the whole screen, a card with the message, the way out spelled below.
    GameObject& interstitial = b.panel("Interstitial", root, stretched(), kSky).gameObject();
    b.badge(interstitial, at({0, 1}, {84, 52}, {24 + 42, kCoverBadgeY}), texts_.badge, 32);
    // On the reference canvas the card's bottom is at 640 + 40 - 400 = 280, well above the hint,
    // whose top is at 150.
    card(b, interstitial, {600, 800}, 40, texts_.interstitialTitle, kMint, texts_.icon,
         texts_.interstitialBody);
    b.label("Hint", interstitial, at({0.5f, 0}, {660, 60}, {0, 120}), texts_.closeHint, 34, kWhite);

    // The rewarded video: lilac, a card, and the countdown with its bar under it.
    GameObject& video = b.panel("RewardedVideo", root, stretched(), kLilac).gameObject();
    b.badge(video, at({0, 1}, {84, 52}, {24 + 42, kCoverBadgeY}), texts_.badge, 32);
    // Sits higher than the interstitial's card to make room for the countdown: its bottom is at
    // 390 on the reference canvas, and the countdown's top at 332. Its top at 1110 stays below the
    // close button, which starts at 1136.
    card(b, video, {600, 720}, 110, texts_.videoTitle, kCoral, texts_.videoIcon, texts_.videoBody);
    // Kept as a pointer because refresh() rewrites the text; empty until then.
    countdown_ = &b.label("Countdown", video, at({0.5f, 0}, {660, 64}, {0, 300}), "", 46, kWhite);
    GameObject& bar = b.panel("Progress", video, at({0.5f, 0}, {600, 36}, {0, 226}), kTrack, 18).gameObject();
    // Covers the whole track; refresh() changes only its fill amount, not its size.
    progressFill_ = &b.panel("Fill", bar, stretched(), kSun, 18);
    progressFill_->setFillMethod(ImageFillMethod::Horizontal);
    progressFill_->setFillOrigin(ImageFillOrigin::Left);
    b.label("Hint", video, at({0.5f, 0}, {660, 56}, {0, 150}), texts_.videoHint, 30, kWhite);

    // One close button over both full-screen ads, drawn last.
    const float closeCentre = kCloseButtonMargin + kCloseButtonSize * 0.5f;
    // Anchored to the top-right corner, so the negative offsets of 84 move it inwards and leave
    // the margin of 24 on both sides.
    Image& close =
        b.panel("Close", root, at({1, 1}, glm::vec2(kCloseButtonSize), {-closeCentre, -closeCentre}), kWhite,
                kCloseButtonSize * 0.5f);
    b.label("Glyph", close.gameObject(), stretched(), "\u2715", 60, kInk);

    // Needs the three stored pointers, so it comes last. It hides the ads that are not showing
    // before the tree is first drawn, and a part name that does not match the tree throws here.
    refresh();
}

GameObject& HouseAdView::part(const char* path) const {
    GameObject* found = root_->findChild(path);
    // The paths used in this class must match the names given in the constructor; a mismatch
    // throws instead of leaving a null to be followed.
    if (!found) throw std::logic_error(std::string("house ads: no part ") + path);
    return *found;
}

const Canvas* HouseAdView::refresh() {
    const bool interstitial = ads_.isInterstitialShowing();
    const bool video = ads_.isRewardedVideoPlaying();
    const bool fullScreen = interstitial || video;
    // Under a full-screen ad the banners would not be seen.
    part("Banner").setActive(ads_.isBannerShowing() && !fullScreen);
    part("LargeBanner").setActive(ads_.isLargeBannerShowing() && !fullScreen);
    // The video wins if both were reported at once, so two covers are not drawn together.
    part("Interstitial").setActive(interstitial && !video);
    part("RewardedVideo").setActive(video);
    part("Close").setActive(fullScreen);

    const double total = ads_.rewardedSecondsTotal();
    const double left = ads_.rewardedSecondsLeft();
    // Rounded up, so 2.1 seconds left reads 3. The time can reach 0 a little before the provider
    // ends the video; the minimum of 1 keeps the label from showing 0 while it still plays.
    const int seconds = video ? std::max(1, static_cast<int>(std::ceil(left))) : 0;
    // A fresh copy of the pattern each time, since the replacement below uses up the placeholder.
    // Only the first one is replaced, and a text without any is shown as it is.
    std::string text = texts_.countdown;
    if (const auto at = text.find("{}"); at != std::string::npos)
        text.replace(at, 2, std::to_string(seconds));
    countdown_->setText(std::move(text));
    // The share watched: with 20 seconds in total and 5 left the bar is at 0.75. The check on the
    // total avoids dividing by zero.
    progressFill_->setFillAmount(video && total > 0 ? static_cast<float>(1.0 - left / total) : 0.0f);

    // Looking at the direct children is enough, as the ads are switched on and off at that level.
    for (int i = 0; i < root_->childCount(); ++i)
        if (root_->child(i)->activeSelf()) return root_->getComponent<Canvas>();
    return nullptr;
}

// Tells where the part lies, not whether it shows; callers that react to presses must ask the
// provider about that as well.
UIRect HouseAdView::bannerRect() const { return part("Banner").getComponent<RectTransform>()->screenRect(); }
UIRect HouseAdView::largeBannerRect() const {
    return part("LargeBanner").getComponent<RectTransform>()->screenRect();
}
UIRect HouseAdView::closeButtonRect() const {
    return part("Close").getComponent<RectTransform>()->screenRect();
}

const std::string& HouseAdView::countdownText() const { return countdown_->text(); }
float HouseAdView::progress() const { return progressFill_->fillAmount(); }

} // namespace engine
