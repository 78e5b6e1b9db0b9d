// The patient list of the avatar page and of the menu's character screen: characters 1 to 9 but 2 are
// unlocked by a rewarded video, character 2 and those from 10 up are bought with coins; the chosen one sits
// in the chair from the next scene load.
#pragma once

#include <vector>

#include "content/LevelManager.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class CharacterSelection : public engine::Cloneable<CharacterSelection, engine::Behaviour> {
  public:
    CharacterSelection() { setNoFrameCalls(); }

    // The price of the coin character last pressed, and the character last pressed (or the chosen one after
    // a refresh), numbered from 1.
    int CurrentCharacterPrice = 0;
    int SelectedCharacter = 0;

    // Authored.
    engine::Ref<engine::GameObject> _goBuyCharacterPopup;
    engine::Ref<engine::GameObject> _goPopup_NotEnoughCoins;
    // One entry per character, in number order, each named "Char_" + its number.
    std::vector<engine::Ref<engine::GameObject>> _goPlayers;
    // Filled from the entries: the selected frame (child 1), the data tray shown while locked (child 0) and
    // the price label in it (child 0 of child 0 of child 0).
    std::vector<engine::Ref<engine::GameObject>> _goSelectImg;
    std::vector<engine::Ref<engine::GameObject>> _goDataTray;
    std::vector<engine::Ref<engine::Text>> _txtPrice;
    // Read only by AssignCharacterPrices.
    const LevelManager* _lm = nullptr;
    // The scrolling content that holds the entries, put back at ContentOffsetStart on every visit.
    engine::Ref<engine::RectTransform> _trRect;
    float ContentOffsetStart = 1500.0f;

    // An entry's button, with the entry itself.
    void OnCharaterSelect(engine::GameObject& entry);
    // The buy popup's buttons.
    void YesBuyCharacter();
    void NoBuyChar();
    // The video reward for an avatar.
    void RewardedVideoComplete();
    void UnlockCharacterByRewardedVideo();
    bool CheckIfUnlockedOrNot(int characterno) const;
    void SettingCharacterInStart();
    void UI_WorkOnSelectPlayer();
    // Authoring steps: the per-character arrays from the entries' children, and each tray's caption.
    void AssignSelectImgAndTray();
    void AssignCharacterPrices();

    void remapReferences(const engine::CloneMap& map) override;

  protected:
    void onActivate() override;

  private:
    // Character n exists in the lists; logs (naming `from`) when not.
    bool isListed(int n, const char* from) const;
    // The price of coin character n from the game's catalogue, or -1 (logged) when it has none.
    int priceOf(int n) const;
    void select(int n);
    void hideHints() const;
    // The other list (the shop's page or the menu's screen) shows the same choice.
    void refreshOtherLists() const;

    // The list whose locked video character asked for the video now playing: the reward unlocks the
    // character pressed there, whichever of the two lists the reward is delivered to.
    static inline engine::Ref<CharacterSelection> videoAsker_;
};
