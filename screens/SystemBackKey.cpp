// Where a press of the back key goes.
#include "screens/SystemBackKey.h"

#include <string_view>

#include "engine/input/Input.h"
#include "engine/tween/PanelAnimation.h"
#include "flow/GameManager.h"
#include "screens/BackButton.h"
#include "screens/UIHandler.h"

namespace {

engine::PanelAnimation* half(const engine::Ref<engine::GameObject>& popup, std::string_view child) {
    engine::GameObject* root = popup.get();
    engine::GameObject* part = root ? root->findChild(child) : nullptr;
    return part ? part->getComponent<engine::PanelAnimation>() : nullptr;
}

// A popup made of an "Overlay" and a "popUp" half is open while its "popUp" is open or opening.
bool isOpen(const engine::Ref<engine::GameObject>& popup) {
    const engine::PanelAnimation* dialog = half(popup, "popUp");
    return dialog && dialog->isOpen();
}

bool isShown(const engine::Ref<engine::GameObject>& popup) { return popup && popup->activeInHierarchy(); }

} // namespace

void SystemBackKey::onUpdate() {
    if (engine::Input::keyDown(engine::kBackKey)) Route();
}

void SystemBackKey::Route() {
    if (BackButton* dialog = BackButton::instance.get(); dialog && dialog->panelShowed()) {
        dialog->Btn_No();
        return;
    }
    if (GameManager::state != GameState::Menu) {
        InLevel();
        return;
    }
    UIHandler* ui = UIHandler::instance.get();
    if (!ui) return;
    if (CloseMenuPopup(*ui)) return;
    ui->exitbtn();
}

void SystemBackKey::InLevel() {
    if (UIHandler* ui = UIHandler::instance.get()) ui->BackKeyInLevel();
}

bool SystemBackKey::CloseMenuPopup(UIHandler& ui) {
    // Top-most first: the not-available popup, the video offer and the buy popups lie over the shop.
    if (isShown(ui.video_popup)) {
        ui.CloseVideoNotAvailablePopup();
        return true;
    }
    if (isShown(ui.RewardedVideoPopup)) {
        ui.CancelRewardedVideo();
        ui.RewardedVideoPopup->setActive(false);
        return true;
    }
    if (GameManager* gm = GameManager::instance.get()) {
        for (engine::Ref<engine::GameObject>* buy : {&gm->buyTeethpopoup, &gm->buyChairpopup})
            if (isShown(*buy)) {
                (*buy)->setActive(false);
                return true;
            }
    }
    if (isShown(ui.newTool_panel)) {
        ui.NewToolClosed();
        return true;
    }
    if (isOpen(ui.SettingsPanel)) {
        ui.SettingsBtn(false);
        return true;
    }
    if (isOpen(ui.ShopPanel) && isShown(ui.RewardedPopup)) {
        ui.CloseVideoPopup();
        return true;
    }
    if (isOpen(ui.ShopPanel)) {
        // The same two plays that opened the shop close it.
        if (ui.click) ui.click->Play();
        if (engine::PanelAnimation* overlay = half(ui.ShopPanel, "Overlay")) overlay->Play();
        half(ui.ShopPanel, "popUp")->Play();
        return true;
    }
    return false;
}
