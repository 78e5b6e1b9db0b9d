// The patient list: a press selects, buys or offers a video by the character's number; every change is
// stored at once (the purchases and unlocks with their selection in one batch) and shown on both lists.
#include "shop/CharacterSelection.h"

#include <charconv>
#include <climits>
#include <iterator>
#include <string>
#include <string_view>

#include "content/SaveKeys.h"
#include "content/SavedIndex.h"
#include "content/SavedProgress.h"
#include "engine/core/Log.h"
#include "engine/core/SaturatingMath.h"
#include "flow/CharacterManager.h"
#include "flow/GameManager.h"
#include "screens/UIHandler.h"

namespace {

// Turns a press on a character entry into a selection, a coin purchase or a video offer, and keeps
// the saved state and the visible lists in step. OnCharaterSelect records the number pressed, and
// the popup and reward handlers act on it later. A change goes through select(), then
// UI_WorkOnSelectPlayer() redraws this list and refreshOtherLists() makes the other one reload
// from the store. Instances share the store and the static videoAsker_, which leads a reward back
// to the list that asked for it.
constexpr std::string_view kEntryPrefix = "Char_";
// Characters up to this number are unlocked by video, except the coin character 2.
constexpr int kLastVideoCharacter = 9;
constexpr int kFirstCoinCharacter = 2;

// True for 1 and 3 to 9, false for 2 and from 10 up. Zero and negative numbers also give true, so
// callers check the range first.
bool isVideoCharacter(int n) { return n <= kLastVideoCharacter && n != kFirstCoinCharacter; }

void show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (object) object->setActive(on);
}

// Passes a null parent through as null, so lookups can be nested without a test at each level.
engine::GameObject* childOf(engine::GameObject* parent, int index) {
    return parent && index < parent->childCount() ? parent->child(index) : nullptr;
}

std::string characterKey(int n) { return SaveKeys::numbered(SaveKeys::CharacterPrefix, n); }

} // namespace

// The saved choice is reloaded on each activation, which drops a press that was never completed.
void CharacterSelection::onActivate() {
    SettingCharacterInStart();
    // Every visit starts at the same place in the list.
    if (engine::RectTransform* content = _trRect.get()) {
        glm::vec3 position = content->transform().localPosition();
        // Only x is reset; y and z keep their authored values.
        position.x = ContentOffsetStart;
        content->transform().setLocalPosition(position);
    }
}

// An entry's number comes from its object name, so renaming an entry changes which character it
// stands for.
void CharacterSelection::OnCharaterSelect(engine::GameObject& entry) {
    // The entry keeps the shortened name, so a later press finds no prefix to remove.
    std::string name = entry.name();
    if (name.starts_with(kEntryPrefix)) {
        name.erase(0, kEntryPrefix.size());
        entry.setName(name);
    }
    int n = 0;
    const char* end = name.data() + name.size();
    // The whole remainder must be a number: "Char_12" gives 12, while "12b" stops early and a
    // value too large for int returns an error.
    const auto [stop, error] = std::from_chars(name.data(), end, n);
    if (name.empty() || error != std::errc() || stop != end) {
        engine::Log::error("CharacterSelection: the pressed entry \"" + name +
                           "\" names no character number; nothing changes");
        return;
    }
    if (!isListed(n, "OnCharaterSelect")) return;
    // Set before the branches because the buy popup and the video reward read it after this call
    // has returned.
    SelectedCharacter = n;

    if (isVideoCharacter(n)) {
        if (CheckIfUnlockedOrNot(n)) {
            // An owned video character takes the unlock path again without a video: its key is
            // rewritten as 1 and it becomes the chosen one.
            UnlockCharacterByRewardedVideo();
            return;
        }
        UIHandler::enumType = myEnumtype::Avatar;
        // The reward may be delivered to another instance, whose own SelectedCharacter can differ,
        // so the asking list is remembered here.
        videoAsker_ = engine::Ref<CharacterSelection>(this);
        if (UIHandler* ui = UIHandler::instance.get()) ui->OpenCharacterByRewardedVideo(n);
        return;
    }

    const int price = priceOf(n);
    // A negative price means the catalogue has none, so neither selection nor popup follows.
    if (price < 0) return;
    if (CheckIfUnlockedOrNot(n)) {
        select(n);
        UI_WorkOnSelectPlayer();
        refreshOtherLists();
    } else {
        show(_goBuyCharacterPopup, true);
    }
    // Kept for YesBuyCharacter, which charges this amount and does not look the price up again.
    CurrentCharacterPrice = price;
}

// Checks run from range to kind to ownership to coins, and nothing is written until all have
// passed.
void CharacterSelection::YesBuyCharacter() {
    const int n = SelectedCharacter;
    const int price = CurrentCharacterPrice;
    // Checked again because SettingCharacterInStart can have replaced the pressed number with the
    // saved one since the popup opened.
    if (!isListed(n, "YesBuyCharacter")) {
        show(_goBuyCharacterPopup, false);
        return;
    }
    if (isVideoCharacter(n)) {
        engine::Log::error("CharacterSelection: character " + std::to_string(n) +
                           " comes with a video, not with coins; nothing is bought");
        show(_goBuyCharacterPopup, false);
        return;
    }
    engine::SaveStore& store = SavedProgress::store();
    if (CheckIfUnlockedOrNot(n)) {
        // Already owned (a second tap on the buy button): chosen, and nothing is paid again.
        show(_goBuyCharacterPopup, false);
        select(n);
        UI_WorkOnSelectPlayer();
        refreshOtherLists();
        return;
    }
    // Held to 0 through INT_MAX, so a negative saved wallet counts as no coins.
    const int coins = ReadClampedInt(store, SaveKeys::coins, 0, 0, INT_MAX);
    // An exact amount is enough: 300 coins buy a character priced 300 and leave 0. When coins are
    // short, the buy popup is not closed here.
    if (coins < price) {
        show(_goPopup_NotEnoughCoins, true);
        return;
    }
    {
        // The payment, the unlock and the choice are kept together or not at all.
        engine::SaveStore::Batch batch(store);
        store.SetInt(characterKey(n), 1);
        store.SetInt(SaveKeys::Buy2Character, 1);
        // Called inside the batch so that the saved selection belongs to the same write as the
        // unlock and the payment.
        select(n);
        store.SetInt(SaveKeys::coins, engine::SaturatingSub(coins, price));
    }
    show(_goBuyCharacterPopup, false);
    hideHints();
    // The batch's scope has ended by now, so the displays are refreshed after the purchase is
    // written.
    if (UIHandler* ui = UIHandler::instance.get()) ui->UpdateCoins();
    UI_WorkOnSelectPlayer();
    refreshOtherLists();
}

void CharacterSelection::NoBuyChar() { show(_goBuyCharacterPopup, false); }

// Handles the reward on behalf of the list that asked, falling back to this one when none is
// remembered.
void CharacterSelection::RewardedVideoComplete() {
    UIHandler::enumType = myEnumtype::none;
    CharacterSelection* asker = videoAsker_.get();
    // Cleared at once so that a later reward cannot be credited to an old request.
    videoAsker_.reset();
    CharacterSelection& list = asker ? *asker : *this;
    // Only a video character is unlocked by a video.
    if (list.isListed(list.SelectedCharacter, "RewardedVideoComplete") &&
        !isVideoCharacter(list.SelectedCharacter)) {
        engine::Log::error("CharacterSelection: character " + std::to_string(list.SelectedCharacter) +
                           " is bought with coins; the video unlocks nothing");
        if (UIHandler* ui = UIHandler::instance.get()) show(ui->RewardedVideoPopup, false);
        return;
    }
    // An unlisted number also arrives here; the callee rejects it, closes the popup and resets
    // enumType.
    list.UnlockCharacterByRewardedVideo();
}

// Works on this list's SelectedCharacter, for a finished video as well as for a press on an owned
// video character. Every exit closes the video popup and sets enumType back to none.
void CharacterSelection::UnlockCharacterByRewardedVideo() {
    const int n = SelectedCharacter;
    UIHandler* ui = UIHandler::instance.get();
    if (!isListed(n, "UnlockCharacterByRewardedVideo")) {
        if (ui) show(ui->RewardedVideoPopup, false);
        UIHandler::enumType = myEnumtype::none;
        return;
    }
    {
        engine::SaveStore& store = SavedProgress::store();
        engine::SaveStore::Batch batch(store);
        store.SetInt(characterKey(n), 1);
        store.SetInt(SaveKeys::Buy2Character, 1);
        select(n);
    }
    if (ui) show(ui->RewardedVideoPopup, false);
    hideHints();
    UIHandler::enumType = myEnumtype::none;
    UI_WorkOnSelectPlayer();
    refreshOtherLists();
}

// Any nonzero value counts as unlocked.
bool CharacterSelection::CheckIfUnlockedOrNot(int characterno) const {
    return SavedProgress::store().GetInt(characterKey(characterno)) != 0;
}

void CharacterSelection::SettingCharacterInStart() {
    engine::SaveStore& store = SavedProgress::store();
    // Character 1 is free: its key is written before the redraw, so its tray is hidden even on a
    // new save.
    store.SetInt(characterKey(1), 1);
    // Taken as stored, without a range check; the redraw logs a number outside the list and frames
    // nothing.
    SelectedCharacter = store.GetInt(SaveKeys::SelectedPlayer, SaveKeys::SelectedPlayerDefault);
    UI_WorkOnSelectPlayer();
}

// Clears all frames before setting one, so at most one entry is framed. Arrays count from 0 and
// characters from 1: character 3 uses _goSelectImg[2].
void CharacterSelection::UI_WorkOnSelectPlayer() {
    for (std::size_t i = 0; i < _goSelectImg.size(); ++i) show(_goSelectImg[i], false);
    for (std::size_t i = 0; i < _goDataTray.size(); ++i)
        show(_goDataTray[i], !CheckIfUnlockedOrNot(static_cast<int>(i) + 1));
    if (SelectedCharacter >= 1 && SelectedCharacter <= std::ssize(_goSelectImg))
        show(_goSelectImg[static_cast<std::size_t>(SelectedCharacter - 1)], true);
    else
        engine::Log::error("CharacterSelection: the chosen character " + std::to_string(SelectedCharacter) +
                           " is not in the list; no entry is framed");
    // The menu's character is refreshed too, once both the game manager and its character manager
    // exist.
    if (GameManager* gm = GameManager::instance.get())
        if (CharacterManager* patients = gm->characterManager.get()) patients->SetMenuChatacter();
}

void CharacterSelection::AssignSelectImgAndTray() {
    // Emptied first so that running the step again does not append a second set.
    _goSelectImg.clear();
    _goDataTray.clear();
    _txtPrice.clear();
    for (const auto& entry : _goPlayers) {
        engine::GameObject* tray = childOf(entry.get(), 0);
        engine::GameObject* label = childOf(childOf(tray, 0), 0);
        // A missing child still adds an empty reference, which keeps index i on character i + 1 in
        // all three arrays.
        _goDataTray.emplace_back(tray);
        _goSelectImg.emplace_back(childOf(entry.get(), 1));
        _txtPrice.emplace_back(label ? label->getComponent<engine::Text>() : nullptr);
    }
}

void CharacterSelection::AssignCharacterPrices() {
    for (std::size_t i = 0; i < _txtPrice.size(); ++i) {
        engine::Text* label = _txtPrice[i].get();
        if (!label) continue;
        // Index 1 is character 2, the first to get a price; indices 2 to 8 are video characters
        // again.
        const int n = static_cast<int>(i) + 1;
        // The video characters show what unlocks them; the prices are read for the coin characters only.
        if (isVideoCharacter(n)) {
            label->setText("\u25B6 WATCH");
        } else if (_lm && i < _lm->_EconomyData.CharacterPrice.size()) {
            label->setText(std::string("$").append(std::to_string(_lm->_EconomyData.CharacterPrice[i])));
        }
    }
}

bool CharacterSelection::isListed(int n, const char* from) const {
    // With 12 entries, 1 to 12 pass, while 0 and 13 are logged and refused.
    if (n >= 1 && n <= std::ssize(_goPlayers)) return true;
    engine::Log::error(std::string("CharacterSelection::") + from + ": character " + std::to_string(n) +
                       " is not in the list of " + std::to_string(_goPlayers.size()) + "; nothing changes");
    return false;
}

int CharacterSelection::priceOf(int n) const {
    const GameManager* gm = GameManager::instance.get();
    const LevelManager* catalogue = gm ? gm->levelManager : nullptr;
    // Prices are stored by index from 0, so character 10 reads CharacterPrice[9].
    if (catalogue && n >= 1 && n <= std::ssize(catalogue->_EconomyData.CharacterPrice))
        return catalogue->_EconomyData.CharacterPrice[static_cast<std::size_t>(n - 1)];
    engine::Log::error("CharacterSelection: character " + std::to_string(n) +
                       " has no price in the catalogue; nothing changes");
    return -1;
}

// Saves the number from 1 but hands the game manager an index from 0: character 10 is stored as 10
// and passed on as 9. It does not check ownership; callers do that or write the unlock first.
void CharacterSelection::select(int n) {
    GameManager::CurrentSelectedplayer = n - 1;
    SavedProgress::store().SetInt(SaveKeys::SelectedPlayer, n);
    if (GameManager* gm = GameManager::instance.get()) gm->SetCurrentCharacter(n - 1);
}

void CharacterSelection::hideHints() const {
    UIHandler* ui = UIHandler::instance.get();
    if (!ui) return;
    show(ui->hint_img, false);
    show(ui->hint_hand, false);
    show(ui->hint_buy_char, false);
}

void CharacterSelection::refreshOtherLists() const {
    UIHandler* ui = UIHandler::instance.get();
    if (!ui) return;
    // The other list rereads the saved choice, so select() must have run before.
    // SettingCharacterInStart does not call back here, so two lists cannot refresh each other
    // endlessly.
    for (const auto* host : {&ui->AvatarPanel, &ui->charSelection})
        if (engine::GameObject* object = host->get())
            if (auto* other = object->getComponent<CharacterSelection>(); other && other != this)
                other->SettingCharacterInStart();
}

// After cloning, points the object references at the copy's own objects. The catalogue pointer _lm
// is left as it is.
void CharacterSelection::remapReferences(const engine::CloneMap& map) {
    _goBuyCharacterPopup = map.remap(_goBuyCharacterPopup);
    _goPopup_NotEnoughCoins = map.remap(_goPopup_NotEnoughCoins);
    for (auto* list : {&_goPlayers, &_goSelectImg, &_goDataTray})
        for (auto& object : *list) object = map.remap(object);
    for (auto& label : _txtPrice) label = map.remap(label);
    _trRect = map.remap(_trRect);
}
