// The design shop: opening it, its tabs, the two lists' refreshes, the coin purchases with their random
// unlock, the video unlocks and the wallet label; the rewarded-video offer that unlocks a design; the
// profile check and the new-tool announcement's close.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/SaveKeys.h"
#include "content/SavedProgress.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SaturatingMath.h"
#include "engine/tween/PanelAnimation.h"
#include "engine/tween/ValueTween.h"
#include "flow/GameManager.h"
#include "screens/LevelEndCalls.h"
#include "screens/ShopDesignItems.h"
#include "screens/UIHandler.h"
#include "shop/CoinPurchase.h"
#include "shop/UnlockPrice.h"

using namespace level_end;

namespace {

constexpr float kFlashSeconds = 0.1f;
constexpr int kTestCoins = 10000;
constexpr int kAvatarHintLevel = 1;

using Items = ShopDesignItems;

// One of the two parallel design lists, by the names the shop gives its pieces.
struct DesignList {
    const char* what;
    std::string_view unlockPrefix;
    std::string_view selectedKey;
    std::string_view priceKey;
    const std::vector<int>& prices;
    const Items& items;
    const engine::Ref<engine::GameObject>& disabled;
    const engine::Ref<engine::Text>& caption;
};

const std::vector<int>& pricesOf(std::vector<int> EconomyData::*list) {
    static const std::vector<int> kNone;
    const GameManager* gm = GameManager::instance.get();
    return gm && gm->levelManager ? gm->levelManager->_EconomyData.*list : kNone;
}

DesignList teethList(const UIHandler& ui) {
    return {"tooth design",
            SaveKeys::TeethUnlockPrefix,
            SaveKeys::TeethDesign,
            SaveKeys::TeethPrice,
            pricesOf(&EconomyData::teethPrices),
            ui.teethDesignsShop,
            ui.TeethUnlockDisabledBtn,
            ui.TeethUnlockText};
}

DesignList chairList(const UIHandler& ui) {
    return {"chair",
            SaveKeys::ChairUnlockPrefix,
            SaveKeys::ChairDesign,
            SaveKeys::ChairPrice,
            pricesOf(&EconomyData::ChairPrices),
            ui.ChairDesignsShop,
            ui.ChairUnlockDisabledBtn,
            ui.ChairUnlockText};
}

engine::SaveStore& save() { return SavedProgress::store(); }

int count(const Items& items) { return static_cast<int>(items.size()); }

bool inList(const Items& items, int n) { return n >= 0 && n < count(items); }

engine::GameObject* item(const Items& items, int n) {
    return inList(items, n) ? items[static_cast<std::size_t>(n)].get() : nullptr;
}

void showChild(const Items& items, int n, std::string_view child, bool active) {
    if (engine::GameObject* shopItem = item(items, n))
        if (engine::GameObject* part = shopItem->findChild(child)) part->setActive(active);
}

void showChair(const Items& chairs, int n, bool active) {
    if (engine::GameObject* chair = item(chairs, n)) chair->setActive(active);
}

void hideEveryChair(const Items& chairs) {
    for (const auto& chair : chairs) SetActive(chair, false);
}

// The next coin price of the list; a counter no price list can hold (a damaged save) sells nothing.
std::optional<int> nextPrice(const DesignList& list) {
    const int purchases = save().GetInt(list.priceKey);
    if (purchases < 0 ||
        (purchases < shop::kMaxCoinPurchases && purchases >= static_cast<int>(list.prices.size())))
        engine::Log::error("shop: saved " + std::string(list.priceKey) + " " + std::to_string(purchases) +
                           " has no price among the " + std::to_string(list.prices.size()) + " authored");
    return shop::NextCoinPrice(purchases, list.prices);
}

// What the list's next coin purchase would cost; nothing when none is for sale, also when every design is
// already unlocked (by video), so no purchase is offered that could unlock nothing.
std::optional<int> priceOnSale(const DesignList& list) {
    const std::optional<int> price = nextPrice(list);
    if (price && shop::LockedDesigns(save(), list.unlockPrefix, count(list.items)).empty())
        return std::nullopt;
    return price;
}

// The UNLOCK button names the next coin price; its disabled look covers it while that cannot be paid, while
// nothing is for sale and while an unlock of the list is running.
void refreshUnlockButton(const DesignList& list, int coins, bool unlockRunning) {
    const std::optional<int> price = priceOnSale(list);
    if (list.caption) list.caption->setText(shop::UnlockCaption(price));
    SetActive(list.disabled, !price || coins < *price || unlockRunning);
}

// Marks the saved selection and the locked items (every design but 0 whose key is not 1, as the coin
// purchase and the clinic's selection read them); neither is ever cleared here.
void refreshList(const DesignList& list) {
    const int selected = save().GetInt(list.selectedKey);
    if (!inList(list.items, selected))
        engine::Log::error(std::string("shop: saved ") + std::string(list.selectedKey) + " " +
                           std::to_string(selected) + " is not one of the " +
                           std::to_string(count(list.items)) + " " + list.what + "s; none is highlighted");
    for (int n = 0; n < count(list.items); ++n) {
        if (n == selected) showChild(list.items, n, "hover", true);
        if (n >= 1 && save().GetInt(SaveKeys::numbered(list.unlockPrefix, n)) != 1)
            showChild(list.items, n, "lock", true);
    }
}

// A video unlock or the selection of an unlocked design: the unlock (never for the free design 0) and the
// selection stored together, the marks and the highlight moved, the lock lifted.
void unlockAndSelect(const DesignList& list, int n) {
    const engine::SaveStore::Batch together(save());
    if (n >= 1) save().SetInt(SaveKeys::numbered(list.unlockPrefix, n), 1);
    SelectShopDesign(list.items, list.selectedKey, n);
    showChild(list.items, n, "lock", false);
}

bool refuseOutOfList(const DesignList& list, int n, const char* caller) {
    if (inList(list.items, n)) return false;
    engine::Log::error(std::string(caller) + ": " + list.what + " " + std::to_string(n) +
                       " is not one of the " + std::to_string(count(list.items)) +
                       " in the shop; nothing unlocked");
    return true;
}

// A coin purchase of the list: refused (nothing charged) unless a price is on sale, the wallet holds it and
// a locked design is left; otherwise paid, drawn and stored at once, before the animation shows it.
bool payCoinPurchase(const DesignList& list, shop::PaidUnlock& paid) {
    const int purchases = save().GetInt(list.priceKey);
    const std::optional<int> price = nextPrice(list);
    if (!price) return false;
    const int coins = save().GetInt(SaveKeys::coins);
    if (coins < *price) return false;
    const std::vector<int> candidates = shop::LockedDesigns(save(), list.unlockPrefix, count(list.items));
    if (candidates.empty()) {
        engine::Log::info(std::string("shop: every ") + list.what + " is unlocked; the purchase is refused");
        return false;
    }
    paid.previous = save().GetInt(list.selectedKey);
    paid.unlock = shop::DrawRandomUnlock(candidates, engine::Random::global());
    shop::StoreCoinPurchase(save(), {list.priceKey, list.unlockPrefix, list.selectedKey},
                            engine::SaturatingSub(coins, *price), purchases + 1, paid.unlock.pick);
    return true;
}

void playHalf(const engine::Ref<engine::GameObject>& panel, std::string_view child) {
    engine::GameObject* half = panel ? panel->findChild(child) : nullptr;
    auto* animation = half ? half->getComponent<engine::PanelAnimation>() : nullptr;
    if (animation)
        animation->Play();
    else
        engine::Log::error("UIHandler: the shop has no animated \"" + std::string(child) + "\"");
}

} // namespace

void UIHandler::RegisterShopMessages() {
    DefineMessage("StoreBtn", [this] { StoreBtn(); });
    DefineMessage("Teeth", [this] { Teeth(); });
    DefineMessage("Bling", [this] { Bling(); });
    DefineMessage("Avatar", [this] { Avatar(); });
    DefineMessage("Chair", [this] { Chair(); });
    DefineMessage("BuyTeeth", [this] { BuyTeeth(); });
    DefineMessage("BuyChair", [this] { BuyChair(); });
    DefineMessage("Add10000Coins", [this] { Add10000Coins(); });
    DefineMessage("WatchVideShow", [this] { WatchVideShow(); });
    DefineMessage("CancelRewardedVideo", [this] { CancelRewardedVideo(); });
    DefineMessage("OpenVideoPopup", [this] { OpenVideoPopup(); });
    DefineMessage("CloseVideoPopup", [this] { CloseVideoPopup(); });
}

void UIHandler::StoreBtn() {
    PlayClick(*this);
    const int coins = save().GetInt(SaveKeys::coins);
    refreshUnlockButton(teethList(*this), coins, IsRunning("UnlockTeeth"));
    refreshUnlockButton(chairList(*this), coins, IsRunning("UnlockChair"));
    // The guard stays while an unlock runs, so reopening the shop cannot start a second one.
    if (!isUnlockRunning()) btnPressedOnce = false;
    playHalf(ShopPanel, "Overlay");
    playHalf(ShopPanel, "popUp");
}

void UIHandler::Teeth() {
    PlayClick(*this);
    SetActive(TeethPanel, true);
    SetActive(BlingPanel, false);
    SetActive(AvatarPanel, false);
}

void UIHandler::Bling() {
    PlayClick(*this);
    SetActive(BlingPanel, true);
    SetActive(TeethPanel, false);
    SetActive(AvatarPanel, false);
}

void UIHandler::Avatar() {
    PlayClick(*this);
    SetActive(AvatarPanel, true);
    SetActive(TeethPanel, false);
    SetActive(BlingPanel, false);
    const GameManager* gm = GameManager::instance.get();
    if (gm && gm->currentLevel == kAvatarHintLevel && save().GetInt(SaveKeys::Buy2Character) != 1) {
        SetActive(hint_img, true);
        SetActive(hint_hand, true);
        SetActive(hint_buy_char, true);
    }
}

// The chair page lies under the others; its tab button shows it.
void UIHandler::Chair() {
    PlayClick(*this);
    SetActive(TeethPanel, false);
    SetActive(BlingPanel, false);
}

void UIHandler::UpdateShopTeethDesign() { refreshList(teethList(*this)); }

void UIHandler::UpdateShopChairDesign() {
    hideEveryChair(chairopen);
    const DesignList list = chairList(*this);
    refreshList(list);
    const int selected = save().GetInt(list.selectedKey);
    // A saved chair outside the list still leaves a chair in the clinic.
    showChair(chairopen, inList(list.items, selected) ? selected : 0, true);
}

void UIHandler::BuyTeeth() {
    if (btnPressedOnce) return;
    PlayClick(*this);
    btnPressedOnce = true;
    const DesignList list = teethList(*this);
    if (payCoinPurchase(list, teethUnlock_)) {
        UnlockTeethButton();
        return;
    }
    refreshUnlockButton(list, save().GetInt(SaveKeys::coins), false);
    SetActive(TeethUnlockDisabledBtn, true);
    btnPressedOnce = false;
}

void UIHandler::BuyChair() {
    if (btnPressedOnce) return;
    PlayClick(*this);
    btnPressedOnce = true;
    const DesignList list = chairList(*this);
    if (payCoinPurchase(list, chairUnlock_)) {
        hideEveryChair(chairopen);
        UnlockchairButton();
        return;
    }
    refreshUnlockButton(list, save().GetInt(SaveKeys::coins), false);
    SetActive(ChairUnlockDisabledBtn, true);
    btnPressedOnce = false;
}

void UIHandler::UnlockTeethButton() { StartSequence("UnlockTeeth", UnlockTeeth()); }

void UIHandler::UnlockchairButton() { StartSequence("UnlockChair", UnlockChair()); }

bool UIHandler::isUnlockRunning() const { return IsRunning("UnlockTeeth") || IsRunning("UnlockChair"); }

engine::Sequence UIHandler::UnlockTeeth() {
    const shop::PaidUnlock paid = teethUnlock_;
    SetActive(TeethUnlockDisabledBtn, true);
    for (int design : paid.unlock.flashes) {
        showChild(teethDesignsShop, design, "lock", false);
        co_await engine::WaitGame(kFlashSeconds);
        showChild(teethDesignsShop, design, "lock", true);
    }
    const int pick = paid.unlock.pick;
    showChild(teethDesignsShop, pick, "lock", false);
    showChild(teethDesignsShop, paid.previous, "hover", false);
    showChild(teethDesignsShop, pick, "hover", true);

    SetActive(TeethUnlockDisabledBtn, false);
    const int coins = save().GetInt(SaveKeys::coins);
    refreshUnlockButton(teethList(*this), coins, false);
    UpdateCoins();
    btnPressedOnce = false;
}

engine::Sequence UIHandler::UnlockChair() {
    const shop::PaidUnlock paid = chairUnlock_;
    SetActive(ChairUnlockDisabledBtn, true);
    for (int design : paid.unlock.flashes) {
        showChild(ChairDesignsShop, design, "lock", false);
        co_await engine::WaitGame(kFlashSeconds);
        showChild(ChairDesignsShop, design, "lock", true);
    }
    const int pick = paid.unlock.pick;
    showChild(ChairDesignsShop, pick, "lock", false);
    showChild(ChairDesignsShop, paid.previous, "hover", false);
    showChild(ChairDesignsShop, pick, "hover", true);
    showChair(chairopen, pick, true);

    SetActive(ChairUnlockDisabledBtn, false);
    const int coins = save().GetInt(SaveKeys::coins);
    refreshUnlockButton(chairList(*this), coins, false);
    UpdateCoins();
    btnPressedOnce = false;
}

void UIHandler::TeethRewardedComplete(int teethNo) {
    const DesignList list = teethList(*this);
    SetActive(RewardedVideoPopup, false);
    if (refuseOutOfList(list, teethNo, "TeethRewardedComplete")) {
        enumType = myEnumtype::none;
        return;
    }
    unlockAndSelect(list, teethNo);
    SetActive(TeethUnlockDisabledBtn, false);
    enumType = myEnumtype::none;
}

void UIHandler::ChairRewardedComplete(int designNo) {
    const DesignList list = chairList(*this);
    SetActive(RewardedVideoPopup, false);
    if (refuseOutOfList(list, designNo, "ChairRewardedComplete")) {
        enumType = myEnumtype::none;
        return;
    }
    hideEveryChair(chairopen);
    unlockAndSelect(list, designNo);
    showChair(chairopen, designNo, true);
    enumType = myEnumtype::none;
}

void UIHandler::UpdateCoins() {
    if (coinText) coinText->setText(std::to_string(save().GetInt(SaveKeys::coins)));
}

void UIHandler::Add10000Coins() {
    save().SetInt(SaveKeys::coins, engine::SaturatingAdd(save().GetInt(SaveKeys::coins), kTestCoins));
    UpdateCoins();
}

void UIHandler::OpenCharacterByRewardedVideo(int value) {
    switch (enumType) {
    case myEnumtype::teeth:
        Currnet_Teeth_id = value;
        if (rewardedText) rewardedText->setText("Watch Rewarded Video To Unlock Teeth");
        break;
    case myEnumtype::Chair:
        Currnet_chair_id = value;
        if (rewardedText) rewardedText->setText("Watch Rewarded Video To Unlock Chair");
        break;
    case myEnumtype::Avatar:
        // The character is the one the avatar page last had pressed.
        if (rewardedText) rewardedText->setText("Watch Rewarded Video To Unlock Character");
        break;
    default: break;
    }
    SetActive(RewardedVideoPopup, true);
}

// Exactly one of the video's outcomes follows: the reward of `enumType`, or the not-available popup.
void UIHandler::WatchVideShow() { ShowRewardedVideo(); }

// The cancel button also closes the popup; a success that still arrives pays nothing.
void UIHandler::CancelRewardedVideo() { enumType = myEnumtype::none; }

void UIHandler::OpenVideoPopup() {
    engine::GameObject* popup = RewardedPopup.get();
    if (!popup) return;
    popup->transform().setLocalScale(glm::vec3(0.0f));
    popup->setActive(true);
    engine::Tween::Scale(*popup, 1.0f, _fPopupAppearDisappearTime)
        .SetEase(engine::EaseType::Linear)
        .SetRealTime();
}

void UIHandler::CloseVideoPopup() {
    engine::GameObject* popup = RewardedPopup.get();
    if (!popup) return;
    engine::Tween::Scale(*popup, 0.0f, _fPopupAppearDisappearTime)
        .SetEase(engine::EaseType::Linear)
        .SetRealTime();
    WaitForSecondsAndExecuteRealTime(_fPopupAppearDisappearTime,
                                     [popup = RewardedPopup] { SetActive(popup, false); });
}
