// The character screen of the main menu: the fade sequence into it and the way back, and the back key over
// the character, profile and tool popups.
#include "content/SavedProgress.h"
#include "screens/UIHandler.h"
#include "shop/CharacterSelection.h"
#include "shop/editprofile.h"

namespace {

bool shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }

bool hideIfShown(const engine::Ref<engine::GameObject>& object) {
    if (!shown(object)) return false;
    object->setActive(false);
    return true;
}

CharacterSelection* listOn(const engine::Ref<engine::GameObject>& host) {
    return host ? host->getComponent<CharacterSelection>() : nullptr;
}

} // namespace

void UIHandler::RegisterCharacterMessages() {
    DefineMessage("OpenCharacterSelect", [this] { OpenCharacterSelect(); });
    DefineMessage("CloseCharacterSelect", [this] { CloseCharacterSelect(); });
    DefineMessage("OpenProfile", [this] { OpenProfile(); });
    DefineMessage("CloseProfile", [this] { CloseProfile(); });
    DefineMessage("OpenEditProfile", [this] { OpenEditProfile(); });
    DefineMessage("DoneName", [this] { DoneName(); });
    DefineMessage("ShowAllTools", [this] { ShowAllTools(); });
    DefineMessage("CloseALLToolsPanel", [this] { CloseALLToolsPanel(); });
}

void UIHandler::OpenCharacterSelect() {
    // A second tap while the fades run would toggle the cover out of step.
    if (IsRunning("OpenCharSelect")) return;
    StartSequence("OpenCharSelect", OpenCharSelect());
}

engine::Sequence UIHandler::OpenCharSelect() {
    if (click) click->Play();
    toggleFadePanel();
    co_await engine::WaitGame(1.0f);
    toggleFadePanel();
    isloadingFill = true;
    loading->setActive(true);
    co_await engine::WaitGame(0.5f);
    co_await engine::WaitGame(1.0f);
    toggleFadePanel();
    co_await engine::WaitGame(1.0f);
    toggleFadePanel();
    charSelection->setActive(true);
    loading->setActive(false);
    MenuPanel->setActive(false);
}

void UIHandler::CloseCharacterSelect() {
    if (click) click->Play();
    if (charSelection) charSelection->setActive(false);
    if (MenuPanel) MenuPanel->setActive(true);
}

bool UIHandler::CloseCharacterOrProfilePopup() {
    // Top-most first: the video offer and its failure notice, the lists' popups, the name popup once a name
    // is stored (the first one must be given), then the pages.
    if (shown(video_popup)) {
        CloseVideoNotAvailablePopup();
        return true;
    }
    if (shown(RewardedVideoPopup)) {
        CancelRewardedVideo();
        RewardedVideoPopup->setActive(false);
        return true;
    }
    for (const auto* host : {&charSelection, &AvatarPanel})
        if (CharacterSelection* list = listOn(*host))
            if (hideIfShown(list->_goPopup_NotEnoughCoins) || hideIfShown(list->_goBuyCharacterPopup))
                return true;
    if (shown(InputNamePopup) && SavedProgress::store().HasKey(UserName)) {
        InputNamePopup->setActive(false);
        return true;
    }
    if (shown(_goAllToolPanel)) {
        CloseALLToolsPanel();
        return true;
    }
    if (shown(_goProfilePanel)) {
        CloseProfile();
        return true;
    }
    if (shown(charSelection)) {
        CloseCharacterSelect();
        return true;
    }
    return false;
}
