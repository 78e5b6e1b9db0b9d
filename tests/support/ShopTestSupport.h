// The real game scene's shop, pressed by a scripted finger: the menu fixture with the shop's paths, its
// two design lists side by side, a local ad provider for the video unlocks, and a watch on the items' locks.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/SaveKeys.h"
#include "engine/core/Time.h"
#include "engine/services/LocalAdProvider.h"
#include "engine/services/Services.h"
#include "engine/ui/Text.h"
#include "support/MenuTestSupport.h"

namespace shop_test {

inline constexpr const char* kPopup = "ShopPanel/popUp/";

// One of the shop's two lists, by the names the tests press and read.
struct List {
    const char* name;
    const char* page;
    const char* itemPrefix;
    const char* unlockPrefix;
    const char* priceKey;
    const char* selectedKey;
    int designs;
    std::vector<int> prices;
    bool chairs;

    std::string item(int n) const {
        return std::string(kPopup) + page + "/" + itemPrefix + std::to_string(n);
    }
    std::string unlockButton() const { return std::string(kPopup) + page + "/UnlockButton"; }
    std::string unlockKey(int n) const { return SaveKeys::numbered(unlockPrefix, n); }
};

inline List teethList(const LevelManager& catalogue) {
    return {"teeth",
            "TeethPanel",
            "TeethItem_",
            "TeethUnlock",
            "TeethPrice",
            "TeethDesign",
            static_cast<int>(catalogue._teethDesigns.teethDesigns.size()),
            catalogue._EconomyData.teethPrices,
            false};
}

inline List chairList(const LevelManager& catalogue) {
    return {"chairs",
            "ChairPanel",
            "ChairItem_",
            "ChairUnlock",
            "ChairPrice",
            "ChairDesign",
            9,
            catalogue._EconomyData.ChairPrices,
            true};
}

// Records when a lock is hidden and shown again, with the game time of each.
class LockWatch : public engine::Cloneable<LockWatch, engine::Behaviour> {
  public:
    struct Change {
        int design;
        bool shown;
        double at;
    };
    LockWatch(std::vector<Change>& changes, int design) : changes_(&changes), design_(design) {}

  protected:
    void onActivate() override { changes_->push_back({design_, true, engine::Time::time()}); }
    void onDeactivate() override { changes_->push_back({design_, false, engine::Time::time()}); }

  private:
    std::vector<Change>* changes_;
    int design_;
};

class ShopFixture : public menu_test::MenuFixture {
  protected:
    void TearDown() override {
        engine::Services::setAds(nullptr);
        ads.reset();
        MenuFixture::TearDown();
    }

    // The menu after its start-up, then the shop opened by its button.
    UIHandler& openShop() {
        UIHandler& ui = menu();
        tap(clinic_authoring::kStoreButtonPath);
        return ui;
    }
    void tapPage(const std::string& path) { tap(std::string(kPopup) + path); }
    // The chair tab, for the chair list, so its page is the one on top.
    void showPage(const List& list) { tapPage(list.chairs ? "ChairTab" : "TeethTab"); }

    // A local ad provider whose videos load at once and last `seconds`; `fail` makes every request fail.
    engine::LocalAdProvider& installAds(double seconds = 0.5, bool fail = false) {
        ads = std::make_unique<engine::LocalAdProvider>(
            engine::LocalAdSettings{.loadSeconds = 0.0, .rewardedSeconds = seconds, .alwaysFail = fail});
        engine::Services::setAds(ads.get());
        return *ads;
    }

    int coins() const { return store->GetInt(SaveKeys::coins); }
    std::string coinLabel() const { return UIHandler::instance->coinText->text(); }
    const std::vector<engine::Ref<engine::GameObject>>& items(const List& list) const {
        return list.chairs ? UIHandler::instance->ChairDesignsShop : UIHandler::instance->teethDesignsShop;
    }
    bool lockShown(const List& list, int n) const {
        return items(list)[static_cast<std::size_t>(n)]->findChild("lock")->activeSelf();
    }
    bool hoverShown(const List& list, int n) const {
        return items(list)[static_cast<std::size_t>(n)]->findChild("hover")->activeSelf();
    }
    engine::GameObject& overlay(const List& list) const {
        UIHandler& ui = *UIHandler::instance;
        return list.chairs ? *ui.ChairUnlockDisabledBtn : *ui.TeethUnlockDisabledBtn;
    }
    std::string caption(const List& list) const {
        UIHandler& ui = *UIHandler::instance;
        return (list.chairs ? ui.ChairUnlockText : ui.TeethUnlockText)->text();
    }
    // The unlock keys set to 1, in order.
    std::vector<int> unlocked(const List& list) const {
        std::vector<int> out;
        for (int n = 0; n < list.designs; ++n)
            if (store->GetInt(list.unlockKey(n)) == 1) out.push_back(n);
        return out;
    }
    // Every design but these unlocked.
    void lockOnly(const List& list, const std::vector<int>& locked) {
        for (int n = 1; n < list.designs; ++n)
            if (std::find(locked.begin(), locked.end(), n) == locked.end())
                store->SetInt(list.unlockKey(n), 1);
    }
    // Lets a running unlock animation end.
    void untilUnlocked() {
        for (int guard = 0; guard < 600 && UIHandler::instance->isUnlockRunning(); ++guard) frame();
        ASSERT_FALSE(UIHandler::instance->isUnlockRunning());
    }

    std::unique_ptr<engine::LocalAdProvider> ads;
};

} // namespace shop_test
