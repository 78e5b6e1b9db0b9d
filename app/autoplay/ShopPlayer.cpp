// The shopper's visit to the shop: open it, buy on each page while the wallet holds the price, now and then
// watch a video for a design, close it; each purchase checked against what the screen shows.
#include "app/autoplay/ShopPlayer.h"

#include "app/autoplay/ScreenReading.h"

#include <algorithm>
#include <charconv>
#include <ostream>

#include "content/SaveKeys.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/clinic/ScreensAuthoring.h"
#include "screens/UIHandler.h"

namespace autoplay {

namespace {

// Real seconds: a popup or page is looked at this long before it is read; the unlock's flashes are over
// well within kUnlockPatience; a video offer that never plays is cancelled after kVideoPatience.
constexpr double kLook = 0.6;
constexpr double kUnlockPatience = 3.0;
constexpr double kVideoPatience = 20.0;
// At most this many coin purchases per page and visit, so the levels go on between purchases.
constexpr int kPurchasesPerPage = 2;
constexpr const char* kUnlockCaption = "UNLOCK $";

std::optional<int> number(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The price an UNLOCK caption names, or none ("More Coming Soon").
std::optional<int> priceOn(const engine::Text* caption) {
    if (!caption || caption->text().rfind(kUnlockCaption, 0) != 0) return std::nullopt;
    return number(caption->text().substr(std::string(kUnlockCaption).size()));
}

} // namespace

ShopPlayer::ShopPlayer(std::uint64_t seed, std::ostream& out) : random_(seed ^ 0x5150u), out_(out) {}

void ShopPlayer::newScene() { step_ = Step::Decide; }

bool ShopPlayer::go(Step next) {
    step_ = next;
    stepSince_ = now();
    return true;
}

bool ShopPlayer::waitFor(double seconds) const { return now() - stepSince_ < seconds; }

int ShopPlayer::walletShown(const UIHandler& ui) const {
    return ui.coinText ? number(ui.coinText->text()).value_or(0) : 0;
}

engine::GameObject* ShopPlayer::find(const UIHandler& ui, const std::string& path) const {
    return ui.mycanvas ? ui.mycanvas->gameObject().findChild(path) : nullptr;
}

std::set<int> ShopPlayer::lockedItems(const UIHandler& ui, const Page& page) const {
    std::set<int> locked;
    const auto& items = std::string(page.panel) == "ChairPanel" ? ui.ChairDesignsShop : ui.teethDesignsShop;
    for (int n = 0; n < std::ssize(items); ++n)
        if (const engine::GameObject* lock = items[static_cast<std::size_t>(n)]->findChild("lock");
            lock && lock->activeSelf())
            locked.insert(n);
    return locked;
}

void ShopPlayer::report(const std::string& line) { out_ << "shop: " << line << std::endl; }

bool ShopPlayer::act(UIHandler& ui, const Tap& tap, const Ready& ready) {
    static constexpr Page kPages[] = {{"TeethTab", "TeethPanel", "TeethItem_", "TeethUnlock", "tooth design"},
                                      {"ChairTab", "ChairPanel", "ChairItem_", "ChairUnlock", "chair"}};
    const std::string popup = "ShopPanel/popUp/";
    const Page& page = kPages[page_ % 2];
    auto tapPath = [&](const std::string& path, Step next) {
        engine::GameObject* target = find(ui, path);
        if (!target || !visible(target)) return go(Step::Closing);
        tap(*target);
        return go(next);
    };
    if (step_ == Step::Done) return false;
    if (!ready()) return true;

    switch (step_) {
    case Step::Decide: {
        // A visit when the wallet can pay something seen before, or to look at the prices the first time.
        videoPlanned_ = random_.below(2) == 0;
        const int wallet = walletShown(ui);
        if (cheapest_ && wallet < *cheapest_ && !videoPlanned_) {
            step_ = Step::Done;
            return false;
        }
        cheapest_.reset();
        page_ = 0;
        boughtOnPage_ = 0;
        offerTries_ = 0;
        return tapPath(clinic_authoring::kStoreButtonPath, Step::Opening);
    }
    case Step::Opening:
        if (waitFor(kLook) || !visible(find(ui, popup + "TeethTab"))) return true;
        return tapPath(popup + page.tab, Step::Page);
    case Step::Page: {
        if (waitFor(kLook)) return true;
        const auto* caption = page_ % 2 == 0 ? ui.TeethUnlockText.get() : ui.ChairUnlockText.get();
        const auto* cover =
            page_ % 2 == 0 ? ui.TeethUnlockDisabledBtn.get() : ui.ChairUnlockDisabledBtn.get();
        const std::optional<int> price = priceOn(caption);
        if (price) cheapest_ = std::min(cheapest_.value_or(*price), *price);
        const int wallet = walletShown(ui);
        if (price && *price <= wallet && (!cover || !cover->activeSelf()) &&
            boughtOnPage_ < kPurchasesPerPage) {
            walletBefore_ = wallet;
            price_ = *price;
            lockedBefore_ = lockedItems(ui, page);
            return tapPath(popup + page.panel + "/UnlockButton", Step::Buying);
        }
        // The next page, then a video or the way out.
        ++page_;
        boughtOnPage_ = 0;
        if (page_ < 2) return tapPath(popup + kPages[page_].tab, Step::Page);
        if (!videoPlanned_) return tapPath(popup + "CloseButton", Step::Closing);
        page_ = random_.below(2);
        return tapPath(popup + kPages[page_].tab, Step::Offer);
    }
    case Step::Buying: {
        // The wallet label changes when the unlock's flashes end.
        if (walletShown(ui) == walletBefore_ && waitFor(kUnlockPatience)) return true;
        const std::set<int> lockedNow = lockedItems(ui, page);
        std::vector<int> opened;
        for (int n : lockedBefore_)
            if (!lockedNow.contains(n)) opened.push_back(n);
        const int spent = walletBefore_ - walletShown(ui);
        ++boughtOnPage_;
        if (opened.size() == 1 && spent == price_) {
            const std::string key = SaveKeys::numbered(page.unlockPrefix, opened[0]);
            ++tally_.coinPurchases;
            tally_.coinsSpent += spent;
            tally_.unlockKeys.push_back(key);
            report("UNLOCK bought " + std::string(page.what) + " " + std::to_string(opened[0] + 1) + " for " +
                   std::to_string(spent) + " coins (" + key + "), wallet " + std::to_string(walletShown(ui)));
        } else {
            ++tally_.faults;
            tally_.coinsSpent += spent;
            report("UNLOCK took " + std::to_string(spent) + " coins for a price of " +
                   std::to_string(price_) + " and unlocked " + std::to_string(opened.size()) + " designs");
        }
        return go(Step::Page);
    }
    case Step::Offer: {
        if (waitFor(kLook)) return true;
        std::vector<int> forVideo;
        for (int n : lockedItems(ui, page))
            if (n >= 2) forVideo.push_back(n);
        if (forVideo.empty()) {
            // Nothing left for a video on this page: the other page, once.
            if (++offerTries_ >= 2) return tapPath(popup + "CloseButton", Step::Closing);
            ++page_;
            return tapPath(popup + kPages[page_ % 2].tab, Step::Offer);
        }
        videoItem_ = forVideo[static_cast<std::size_t>(random_.below(static_cast<int>(forVideo.size())))];
        walletBefore_ = walletShown(ui);
        watchTapped_ = false;
        return tapPath(popup + page.panel + "/" + page.item + std::to_string(videoItem_), Step::Watching);
    }
    case Step::Watching: {
        engine::GameObject* offer = ui.RewardedVideoPopup.get();
        const std::string design = std::string(page.what) + " " + std::to_string(videoItem_ + 1);
        if (!watchTapped_) {
            // The offer is read, then its WATCH button tapped.
            if (waitFor(kLook)) return true;
            engine::GameObject* watch = visible(offer) ? offer->findChild("Card/WatchButton") : nullptr;
            if (!watch) return tapPath(popup + "CloseButton", Step::Closing);
            watchTapped_ = true;
            tap(*watch);
            stepSince_ = now();
            return true;
        }
        if (visible(offer)) {
            if (waitFor(kVideoPatience)) return true;
            // No video ever came: cancelled, as a player would.
            if (engine::GameObject* cancel = offer->findChild("Card/CancelButton")) tap(*cancel);
            report("video for " + design + " never played; cancelled");
            return go(Step::Closing);
        }
        const std::string key = SaveKeys::numbered(page.unlockPrefix, videoItem_);
        const bool opened = !lockedItems(ui, page).contains(videoItem_);
        if (opened && walletShown(ui) == walletBefore_) {
            ++tally_.videoUnlocks;
            tally_.unlockKeys.push_back(key);
            report("video unlocked " + design + " (" + key + ")");
        } else if (opened) {
            ++tally_.faults;
            report("video unlock of " + design + " changed the wallet");
        } else {
            ++tally_.videosNotAvailable;
            report("video for " + design + " not available");
        }
        return tapPath(popup + "CloseButton", Step::Closing);
    }
    case Step::Closing:
        // Looked at until the shop has closed; a tap that missed is made again.
        if (waitFor(kLook)) return true;
        if (engine::GameObject* close = find(ui, popup + "CloseButton"); visible(close)) {
            tap(*close);
            stepSince_ = now();
            return true;
        }
        step_ = Step::Done;
        return false;
    case Step::Done: return false;
    }
    return false;
}

} // namespace autoplay
